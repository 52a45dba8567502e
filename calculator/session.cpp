#include "calculator/session.h"

#include "calculator/form_design.h"
#include "calculator/messages.h"
#include "engine/error.h"
#include "calculator/garrison.h"
#include "calculator/battle_form.h"
#include "settings/setup_file.h"
#include "settings/stored_setup.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

CalculatorSession::CalculatorSession(FormView &form, PictureSink &pictures, ProfileFile &settings,
                                     const ProfileFile &custom)
    : m_form(form), m_settings(settings), m_custom(custom), m_selections{m_state, pictures, settings, custom, [this] {
                                                                             Recalculate();
                                                                         }}
{}

void CalculatorSession::NameStoredOrigins()
{
    m_messages.SetOrigin([this](const std::string &subject) {
        const auto found = m_storedOrigins.find(subject);
        if (found == m_storedOrigins.end())
            return std::string();
        std::string origin = m_storedFile;
        for (const std::string &place : found->second)
            origin.append(&place == &found->second.front() ? " " : ", ").append(place);
        return origin;
    });
}

void CalculatorSession::Recalculate()
{
    m_inputs.Recalculate(m_state, m_form);
}

void CalculatorSession::EditChanged(int edit, bool typed)
{
    m_messages.InputChanged();
    m_inputs.Changed(edit);
    const auto change = [&] {
        if (edit == kGarrisonField) {
            Edit14Change(m_state, m_form);
        } else if (edit >= 1 && edit <= kLastInputField && m_form.EditText(edit).empty()) {
            m_form.SetEditText(edit, "0");
        }
    };
    if (!typed) {
        m_messages.Run(change);
        return;
    }
    try {
        change();
    } catch (const CalcError &) {
        // The recalculation of Enter or of leaving the field refuses the same text, and says so.
    }
}

void CalculatorSession::EnterPressed()
{
    m_messages.Run([this] { Recalculate(); });
}

void CalculatorSession::FieldLeft()
{
    // Quiet about what the user has seen: the click or Tab into the refused field to mend it
    // leaves another field.
    if (m_state.recalcenabled)
        m_messages.Run([this] { Recalculate(); }, true);
}

void CalculatorSession::BackgroundClicked()
{
    m_messages.Run([this] { Recalculate(); });
}

void CalculatorSession::SliderChanged()
{
    m_messages.InputChanged();
    m_messages.Run([this] { ScrollBar1Change(m_state, m_form, m_selections.recalculate); });
}

void CalculatorSession::FrontClicked()
{
    m_messages.InputChanged();
    m_messages.Run([this] { CheckBox1Click(m_state, m_form, m_selections.recalculate, form_design::kGateGroup); });
}

void CalculatorSession::MenuChosen(PopupMenu menu, std::int32_t choice)
{
    m_messages.InputChanged();
    m_messages.Run([&] { ChooseMenuItem(m_selections, menu, choice); });
}

void CalculatorSession::PictureContextPopup(int image)
{
    m_messages.Run([&] { ::PictureContextPopup(m_state, image); });
}

void CalculatorSession::PictureDoubleClicked(int image)
{
    m_messages.InputChanged();
    m_messages.Run([&] { PictureDoubleClick(m_selections, image); });
}

void CalculatorSession::Activated()
{
    m_state.recalcenabled = 1;
    m_messages.Run([this] { Recalculate(); }, true);
}

namespace {

template <class Keys, class Visit>
void ForEachCode(const Keys &families, TBattleState &state, Visit visit)
{
    for (const CodeKeys &family : families) {
        if (family.count == 0) {
            visit(family, NumberedKey(family.prefix, 0), family.field(state, 0));
            continue;
        }
        for (int n = 1; n <= family.count; ++n)
            visit(family, NumberedKey(family.prefix, n), family.field(state, n));
    }
}

// `text` with its decimal separator, when it is one of `from`, replaced by `to`: a text of the
// shape sign? digits* separator digits* (e sign? digits+)? with a digit. Any other text, a whole
// number or one the calculation refuses, stays as it is, so that a message shows it as stored.
std::string WithSeparator(std::string_view text, std::initializer_list<std::string_view> from, std::string_view to)
{
    const auto digitsFrom = [&](std::size_t i) {
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i;
    };
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t at = digitsFrom(start);
    for (const std::string_view separator : from) {
        if (separator.empty() || text.substr(at, separator.size()) != separator)
            continue;
        std::size_t end = digitsFrom(at + separator.size());
        if (at == start && end == at + separator.size())
            return std::string(text);  // no digit at all
        if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
            std::size_t exponent = end + 1;
            if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
                ++exponent;
            end = digitsFrom(exponent) > exponent ? digitsFrom(exponent) : end;
        }
        if (end != text.size())
            return std::string(text);
        return std::string(text.substr(0, at)).append(to).append(text.substr(at + separator.size()));
    }
    return std::string(text);
}

template <class Visit>
void ForEachTextKey(Visit visit)
{
    for (const TextKey &key : kCastleKeys)
        visit(std::string(key.key), CastleField(key.value));
    for (const CountKeys &counts : kCountKeys)
        for (int w = 1; w <= kWaves; ++w)
            visit(NumberedKey(counts.prefix, w), CountField(w, counts.count));
}

}  // namespace

void CalculatorSession::Load()
{
    // The load's hundred reads come from one reading of each file.
    const ProfileFile::ReadOnce readOnce(m_settings), readCustom(m_custom);
    m_messages.Gather();
    // Defaults read from a file that is there but unreadable would pass for the player's setup.
    // options.ini is then left as it is at the close, which is said here, once, with its cause.
    const std::optional<Message> unread = m_settings.ReadProblem();
    m_settingsUnread = unread.has_value();
    for (Message &problem : ReadProblems()) {
        MessageLines lines = LinesOf(problem);
        if (problem == unread)
            lines.push_back({{}, Message{MessageId::SetupNotKept, {}}});
        m_messages.Report(std::move(lines));
    }
    ApplySetup(readOnce.Document(), m_settings.Path().filename().string(), Kind::Options);
    m_messages.ShowGathered();
}

void CalculatorSession::Load(const IniDocument &setup, std::string file)
{
    // The selections' unit values come from one reading of options.ini.
    const ProfileFile::ReadOnce readOnce(m_settings);
    m_messages.Gather();
    ApplySetup(setup, std::move(file), Kind::SetupFile);
    m_messages.ShowGathered();
}

void CalculatorSession::ApplySetup(const IniDocument &setup, std::string file, Kind kind,
                                   std::string_view linkSeparator)
{
    TBattleState &state = m_state;
    const auto readCode = [&](const CodeKeys &family, const std::string &key, std::uint16_t &field) {
        field = static_cast<std::uint16_t>(setup.ReadInteger(family.section, key, family.fallback));
    };

    m_storedFile = std::move(file);
    m_storedOrigins.clear();
    const std::string separator = m_form.DecimalSeparator();
    const auto readText = [&](std::string_view section, std::string_view key, std::string_view fallback) {
        std::string text = setup.ReadString(section, key, fallback);
        if (kind == Kind::SetupFile)
            text = WithSeparator(text, {".", ",", separator}, separator);
        else if (kind == Kind::Link && linkSeparator != separator)
            text = WithSeparator(text, {linkSeparator}, separator);
        m_storedOrigins[text].push_back("[" + std::string(section) + "] " + std::string(key));
        return text;
    };

    if (const std::int32_t front = setup.ReadInteger(kFront.section, kFront.key, -1);
        kind != Kind::Options && front >= 0)
        m_form.SetFrontChecked(front != 0);
    m_messages.Run([&] { ApplyFrontVisibility(m_form, form_design::kGateGroup); });
    ForEachTextKey([&](const std::string &key, int edit) {
        m_messages.Run([&] {
            m_form.SetEditText(edit, readText(kParameters, key, kTextDefault));
            // A stored text that is no UTF-8 may look like the one shown and run no change handler.
            m_inputs.Changed(edit);
            // A stored empty value meets a field that is still empty from the design: no change
            // to react to, yet the field must not stay empty.
            if (m_form.EditText(edit).empty())
                EditChanged(edit);
        });
    });
    ForEachCode(kSlotKeys, state, readCode);
    ForEachCode(kToolKeys, state, readCode);
    ForEachCode(kAttackerKeys, state, readCode);
    m_messages.Run([&] {
        m_form.SetEditText(kGarrisonField, readText(kTroops.section, kTroops.key, kTroopsDefault));
        m_inputs.Changed(kGarrisonField);
    });
    // A balance that is no slider position leaves the slider where the design put it.
    const std::int32_t balance = setup.ReadInteger(kBalance.section, kBalance.key, m_form.SliderPosition());
    if (balance >= form_design::kBalanceSlider.minimum && balance <= form_design::kBalanceSlider.maximum)
        m_form.SetSliderPosition(balance);
    state.splitenabled = 1;
    ForEachCode(kDefenderKeys, state, readCode);
    state.moatbonus = setup.ReadInteger(kMoat.section, kMoat.key, 0);
    state.gatebonus = setup.ReadInteger(kGate.section, kGate.key, 0);
    m_messages.Run([&] { ApplySplitFromSlider(m_form); });

    // Stored codes outside their catalogue stay in their fields, select nothing and are saved
    // again as they are.
    for (int s = 1; s <= kWallSlots; ++s)
        if (FindByCode(kWallTools, state.slots[s].slottype))
            m_messages.Run([&] { SelectWallTool(m_selections, s, state.slots[s].slottype); });
    const auto reapplyWaves = [&](auto select, std::uint16_t TWaveSetup::*code, const auto &table) {
        for (int w = 1; w <= kWaves; ++w) {
            state.currentwave = static_cast<std::uint16_t>(w);
            const std::uint16_t stored = state.waves[w].*code;
            if (FindByCode(table, stored))
                m_messages.Run([&] { select(m_selections, w, stored); });
        }
    };
    reapplyWaves(SelectMeleeAttacker, &TWaveSetup::mofftype, kMeleeAttackers);
    reapplyWaves(SelectRangedAttacker, &TWaveSetup::rofftype, kRangedAttackers);
    reapplyWaves(SelectFirstSiegeTool, &TWaveSetup::tooltype, kFirstSiegeTools);
    reapplyWaves(SelectSecondSiegeTool, &TWaveSetup::tool2type, kSecondSiegeTools);
    reapplyWaves(SelectGateTool, &TWaveSetup::gatetooltype, kGateTools);

    // A stored 0 is the first defender; the save then writes 1.
    const std::uint16_t melee = std::max<std::uint16_t>(state.mdeftype, 1);
    const std::uint16_t ranged = std::max<std::uint16_t>(state.rdeftype, 1);
    if (FindByCode(kMeleeDefenders, melee))
        m_messages.Run([&] { SelectMeleeDefender(m_selections, melee); });
    if (FindByCode(kRangedDefenders, ranged))
        m_messages.Run([&] { SelectRangedDefender(m_selections, ranged); });
    m_messages.Run([&] { SelectMoatEquipment(m_selections, state.moatbonus); });
    m_messages.Run([&] { SelectGateEquipment(m_selections, state.gatebonus); });
}

void CalculatorSession::ReplaceSetup(const IniDocument &setup, std::string file, Kind kind,
                                     std::string_view linkSeparator)
{
    const ProfileFile::ReadOnce settings(m_settings), custom(m_custom);
    m_messages.InputChanged();
    // What the new setup selects nothing for (a code outside its catalogue) starts as at a fresh
    // start, not with the old setup's values; and its selections do not recalculate one by one.
    const std::uint16_t recalcenabled = m_state.recalcenabled;
    m_state = TBattleState{};
    m_form.SetSliderPosition(form_design::kBalanceSlider.position);
    m_messages.Gather();
    ApplySetup(setup, std::move(file), kind, linkSeparator);
    m_state.recalcenabled = recalcenabled;
    if (recalcenabled)
        m_messages.Run([this] { Recalculate(); });
    m_messages.ShowGathered();
}

bool CalculatorSession::OpenSetup(const std::filesystem::path &path, bool listed)
{
    const SetupFileReading reading = ReadSetupFile(path);
    if (!reading.setup) {
        MessageLines lines = LinesOf(*reading.problem);
        if (listed)
            lines.push_back({{}, Message{MessageId::NoLongerListed, {}}});
        m_messages.Report(std::move(lines));
        return false;
    }
    ReplaceSetup(*reading.setup, path.filename().string());
    return true;
}

void CalculatorSession::RestoreSetup(const std::string &text)
{
    ReplaceSetup(IniDocument(text), m_storedFile);
}

SetupLinkMaking CalculatorSession::SetupLink()
{
    IniDocument document;
    WriteSetup(document, Kind::Link);
    return MakeSetupLink(document, m_form.DecimalSeparator());
}

bool CalculatorSession::OpenSetupLink(std::string_view fragment)
{
    const SetupLinkReading reading = ReadSetupLink(fragment);
    if (!reading.setup) {
        m_messages.Report(LinesOf(*reading.problem));
        return false;
    }
    ReplaceSetup(*reading.setup, "setup link", Kind::Link, reading.separator);
    return true;
}

std::string CalculatorSession::SetupText()
{
    IniDocument document;
    WriteSetup(document, Kind::SetupFile);
    return document.Serialise();
}

bool CalculatorSession::SaveSetupAs(const std::filesystem::path &path)
{
    bool saved = false;
    m_messages.Run([&] {
        ProfileFile(path).Update([this](IniDocument &file) {
            // The setup's lines mixed into a file of another kind would serve neither.
            if (!HoldsSetup(file))
                file = IniDocument();
            WriteSetup(file, Kind::SetupFile);
        });
        saved = true;
    });
    return saved;
}

std::vector<Message> CalculatorSession::ReadProblems() const
{
    std::vector<Message> problems;
    for (const ProfileFile *file : {static_cast<const ProfileFile *>(&m_settings), &m_custom})
        if (std::optional<Message> problem = file->ReadProblem())
            problems.push_back(*std::move(problem));
    return problems;
}

void CalculatorSession::Save()
{
    // The load said it would not be kept; while the file still cannot be read, no second word.
    if (m_settingsUnread && m_settings.ReadProblem())
        return;
    m_settings.Update([this](IniDocument &file) { WriteSetup(file, Kind::Options); });
}

void CalculatorSession::WriteSetup(IniDocument &file, Kind kind)
{
    const std::string troops = m_form.EditText(kGarrisonField);
    file.WriteString(kTroops.section, kTroops.key, troops.empty() ? kTroopsDefault : troops);
    file.WriteInteger(kBalance.section, kBalance.key, m_form.SliderPosition());
    const auto writeCode = [&](const CodeKeys &family, const std::string &key, std::uint16_t &field) {
        file.WriteInteger(family.section, key, field);
    };
    ForEachCode(kDefenderKeys, m_state, writeCode);
    file.WriteString(kSample.section, kSample.key, kSample.key);
    file.WriteInteger(kMoat.section, kMoat.key, m_state.moatbonus);
    file.WriteInteger(kGate.section, kGate.key, m_state.gatebonus);
    ForEachCode(kSlotKeys, m_state, writeCode);
    ForEachCode(kToolKeys, m_state, writeCode);
    ForEachCode(kAttackerKeys, m_state, writeCode);
    const std::string separator = m_form.DecimalSeparator();
    ForEachTextKey([&](const std::string &key, int edit) {
        const std::string text = m_form.EditText(edit);
        file.WriteString(kParameters, key, kind == Kind::SetupFile ? WithSeparator(text, {separator}, ".") : text);
    });
    if (kind != Kind::Options)
        file.WriteInteger(kFront.section, kFront.key, m_form.FrontChecked() ? 1 : 0);
}
