#include "calculator/decimal_separator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::string_view kArabicSeparator = "\u066b";

struct SeparatorRule {
    std::string_view names;  // blank-separated: language, language_Script or language_TERRITORY
    std::string_view separator;
};

// The window's locale data in short: first the places and scripts that write numbers unlike
// their language, then the languages that do not write ".". A name found nowhere writes ".", as
// the "C" locale does. The window agreement test holds every locale the toolkit knows to this.
constexpr SeparatorRule kRules[] = {
    {"ar_AE ar_EH az_IR de_CH de_LI es_419 es_BR es_BZ es_CU es_DO es_GT es_HN es_MX es_NI es_PA "
     "es_PE es_PR es_SV es_US ff_Adlm it_CH ks_Deva sd_IN",
     "."},
    {"ar_DZ ar_LY ar_MA ar_TN en_AT en_BE en_DE en_DK en_FI en_NL en_SE en_SI en_ZA ms_BN ms_ID "
     "qu_BO sw_CD",
     ","},
    {"pa_PK ur_IN uz_AF uz_Arab", kArabicSeparator},
    {"af agq ast az bas be bg br bs ca cs da de dsb dua dyo el eo es et eu ewo ff fi fo fr fur fy "
     "gl hr hsb hu hy ia id is it jgo jv ka kab kea kgp kk kkj kl km ksf ksh ku ky lb ln lo lt lu "
     "lv mgh mk mua nb nds nl nmg nn nnh os pl pt rn ro ru rw sah sc se seh sg shi sk sl smn sq sr "
     "su sv tg tk tr tt tzm uk uz vi wae wo yav yrl zgh",
     ","},
    {"ar ckb fa ks lrc mzn ps sd", kArabicSeparator},
};

bool Lists(std::string_view names, std::string_view name)
{
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = std::min(names.find(' ', start), names.size());
        if (names.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

std::string Cased(std::string_view part, bool upperFirst, bool upperRest)
{
    std::string cased(part);
    for (std::size_t i = 0; i < cased.size(); ++i) {
        const auto c = static_cast<unsigned char>(cased[i]);
        cased[i] = static_cast<char>((i == 0 ? upperFirst : upperRest) ? std::toupper(c) : std::tolower(c));
    }
    return cased;
}

}  // namespace

std::string DecimalSeparatorOf(std::string_view localeName)
{
    // language[_Script][_TERRITORY][.codeset][@modifier], "-" also joining the parts.
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("_-", start), name.size());
        parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    const std::string language = Cased(parts[0], false, false);
    std::string script, territory;
    std::size_t next = 1;
    if (next < parts.size() && parts[next].size() == 4)
        script = "_" + Cased(parts[next++], true, false);
    if (next < parts.size())
        territory = "_" + Cased(parts[next], true, true);

    // From the most particular name to the language alone.
    const std::string candidates[] = {language + script + territory, language + territory, language + script, language};
    for (const std::string &candidate : candidates)
        for (const SeparatorRule &rule : kRules)
            if (Lists(rule.names, candidate))
                return std::string(rule.separator);
    return ".";
}

std::string EnvironmentDecimalSeparator()
{
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char *name = std::getenv(variable); name != nullptr && *name != '\0')
            return DecimalSeparatorOf(name);
    return ".";
}
