#include "engine/what_it_takes.h"

#include "engine/error.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Count = std::int64_t;

// Float rounding of a stored loss is exact below this: every whole number is a float.
constexpr float kExactFloats = 16777216.0f;

int LastWaveWithAttackers(const TBattleState &state, const BattleInputs &inputs)
{
    for (int w = kWaves; w >= 1; --w)
        if (HasAttackers(state, inputs, w))
            return w;
    return 0;
}

// The smallest n in [low, high] for which `holds` is true, when it is false below some point and
// true from there on: doubling from `low`, then halving the last step. Small answers, the usual
// ones, cost few fights.
template <class Holds>
std::optional<Count> FirstTrueMonotone(Count low, Count high, Holds holds)
{
    if (low > high)
        return std::nullopt;
    if (holds(low))
        return low;
    Count no = low, yes = -1;
    for (Count step = 1;; step *= 2) {
        const Count probe = std::min(high, low + step);
        if (holds(probe)) {
            yes = probe;
            break;
        }
        no = probe;
        if (probe == high)
            return std::nullopt;
    }
    while (yes - no > 1) {
        const Count middle = no + (yes - no) / 2;
        (holds(middle) ? yes : no) = middle;
    }
    return yes;
}

// The smallest n in [low, high] for which `holds` is true, trying every one.
template <class Holds>
std::optional<Count> FirstTrueScan(Count low, Count high, Holds holds, const SearchProgress &progress)
{
    constexpr Count kReportEvery = 1 << 16;
    for (Count n = low; n <= high; ++n) {
        if (holds(n))
            return n;
        if (progress && (n - low) % kReportEvery == kReportEvery - 1 &&
            !progress(static_cast<double>(n - low) / static_cast<double>(high - low + 1)))
            throw CalcError(Message{MessageId::SearchStopped, {}});
    }
    return std::nullopt;
}

// `found` is where the monotone search stopped; the first n in [found - window, found) that holds
// is the answer instead, if any does.
template <class Holds>
Count ConfirmBelow(Count found, Count low, Count window, Holds holds)
{
    for (Count n = std::max(low, found - window); n < found; ++n)
        if (holds(n))
            return n;
    return found;
}

// The distance from a float to the next one up.
double Ulp(float value)
{
    return static_cast<double>(std::nextafter(value, INFINITY)) - value;
}

// The melee or ranged attack of `attackers` in a wave, stored as the calculation stores it.
float StoredMeleeAttack(const TWaveSetup &setup, const BattleInputs &in, Count attackers)
{
    return static_cast<float>(MeleeAttack(setup, in, attackers));
}

float StoredRangedAttack(const TWaveSetup &setup, const BattleInputs &in, Count attackers)
{
    return static_cast<float>(RangedAttack(setup, in, attackers));
}

// How the garrison law behaves for a setup. Each defenders' strength against an attack is
// D x (a share x a defence value x factors that do not depend on D), plus the fixed 1.0 of the
// ranged defenders in a wave whose ranged value is 0: a x D or a x D + 1. With a >= 0 the
// strength grows with D and so do the defenders left (the loss grows like the square root of
// D); a x D with a <= 0, or a x D + 1 with a <= -1, overwhelms any garrison; a x D + 1 with
// -1 < a < 0 shrinks as D grows, and more defenders can then fare worse.
struct GarrisonLaw {
    bool noneHolds = false;
    // The first wave whose strength shrinks as its defenders grow, 0 for none (the law is then
    // monotone), and the defenders from which on that strength is no longer positive: that wave
    // overwhelms them, so only garrisons sending it fewer can hold.
    int unsteadyWave = 0;
    Real unsteadyFrom = 0;
    bool unsteadyFirst = false;  // it is the first wave with attackers: it fights the garrison
};

GarrisonLaw ClassifyGarrisonLaw(const TBattleState &state, const BattleInputs &in, int lastWave)
{
    // The wall, moat, gate and ranged values of the waves do not depend on the garrison.
    TBattleState scratch = state;
    BattleInputs one = in;
    one.troops = 1;
    FightWaves(scratch, one);
    const Real meleeFactor = MeleeFactor(state, in);

    GarrisonLaw law;
    bool first = true;
    for (int w = 1; w <= lastWave; ++w) {
        const TWaveSetup &setup = state.waves[w];
        if (!HasAttackers(state, in, w))
            continue;
        const TWaveResult &result = scratch.results[w];
        const Real melee = in.meleepercent * meleeFactor * result.protection * kHundredth;
        const bool rangedDefend = result.ranged > 0;
        const Real ranged = rangedDefend
            ? in.rangedpercent.value_or(0) * RangedFactor(result.ranged) * result.protection * kHundredth
            : Real{0};
        const struct {
            float attack;
            float meleeDefence, rangedDefence;
        } sides[] = {{StoredMeleeAttack(setup, in, in.counts[w].mnumber), state.mdefvsmelee, state.rdefvsmelee},
                     {StoredRangedAttack(setup, in, in.counts[w].rnumber), state.mdefvsranged, state.rdefvsranged}};
        for (const auto &side : sides) {
            if (!(side.attack > 0))
                continue;
            const Real perDefender = melee * side.meleeDefence + ranged * side.rangedDefence;
            if (rangedDefend) {
                if (!(perDefender > 0))
                    law.noneHolds = true;
            } else if (perDefender < 0) {
                const Real below = -1 / perDefender;  // the strength is positive only for D below
                if (!(below > 1)) {
                    law.noneHolds = true;
                } else if (law.unsteadyWave == 0 || law.unsteadyWave == w) {
                    law.unsteadyFrom = law.unsteadyWave == w ? std::min(law.unsteadyFrom, below) : below;
                    law.unsteadyWave = w;
                    law.unsteadyFirst = first;
                }
            }
        }
        first = false;
    }
    return law;
}

// The melee share of a wave's attack rounds to exactly 1 from some count of melee attackers on,
// and the ranged loss then takes another form: the law may step there. The first such count, or
// nothing when it never happens (no ranged attack, or never that lopsided).
std::optional<Count> MeleeShareBecomesOne(const TWaveSetup &setup, const BattleInputs &in, int wave)
{
    const float rattack = StoredRangedAttack(setup, in, in.counts[wave].rnumber);
    if (!(rattack > 0))
        return std::nullopt;
    const auto isOne = [&](Count n) {
        const float mattack = StoredMeleeAttack(setup, in, n);
        return static_cast<float>(mattack / (Real{rattack} + mattack)) >= 1.0f;
    };
    return FirstTrueMonotone(0, kMaxCount, isOne);
}

}  // namespace

bool GarrisonHolds(TBattleState &scratch, BattleInputs &inputs, std::int32_t garrison)
{
    inputs.troops = garrison;
    FightWaves(scratch, inputs);
    const int last = LastWaveWithAttackers(scratch, inputs);
    return last == 0 ? garrison >= 1 : scratch.results[last].left > 0;
}

bool AttackersTakeWall(TBattleState &scratch, BattleInputs &inputs, int wave, std::int32_t attackers)
{
    inputs.counts[wave].mnumber = attackers;
    FightWaves(scratch, inputs);
    return scratch.results[wave].left == 0;
}

GarrisonAnswer MinimumGarrison(const TBattleState &state, const BattleInputs &inputs, const SearchProgress &progress)
{
    TBattleState scratch = state;
    BattleInputs in = inputs;
    GarrisonAnswer answer;
    answer.lastWave = LastWaveWithAttackers(state, inputs);
    const auto holds = [&](Count garrison) { return GarrisonHolds(scratch, in, static_cast<std::int32_t>(garrison)); };
    if (answer.lastWave == 0) {
        holds(1);
        answer.kind = GarrisonAnswer::Kind::NoAttack;
        answer.garrison = 1;
        answer.left = scratch.results[kWaves].left;
        return answer;
    }

    const GarrisonLaw law = ClassifyGarrisonLaw(state, inputs, answer.lastWave);
    std::optional<Count> found;
    if (law.noneHolds) {
        // Found stays empty.
    } else if (law.unsteadyWave == 0) {
        found = FirstTrueMonotone(1, kMaxCount, holds);
        if (found) {
            // Losses of 2^24 and more are stored as floats, a few soldiers apart: a wave's
            // defenders left can then step back by up to that spacing, and a garrison just below
            // the one found may hold. Only garrisons whose defenders left end within the sum of
            // those spacings of 0 can; the defenders left grow by at least 1 - P/2 per defender
            // in each wave (P the share lost), which bounds how far below they lie.
            holds(*found);
            double spacing = 0, slope = 1;
            for (int w = 1; w <= answer.lastWave; ++w) {
                const TWaveResult &result = scratch.results[w];
                if (result.loss >= kExactFloats)
                    spacing += Ulp(result.loss);
                const double defenders = static_cast<double>(result.left) + result.loss;
                if (defenders > 0)
                    slope *= std::max(0.5, 1 - result.loss / defenders / 2);
            }
            if (spacing > 0)
                found = ConfirmBelow(*found, 1, static_cast<Count>(std::ceil(4 * spacing / slope)) + 16, holds);
        }
    } else {
        // From the unsteady wave on, the battle depends only on the defenders that reach it, and
        // only fewer than overwhelm it can hold (two more for the rounding of that bound). When
        // none of those few holds, meeting the wave with the waves before it left out, no
        // garrison does, however many it would take to send the wave that few.
        const Count fewEnough =
            law.unsteadyFrom < Real{kMaxCount} ? static_cast<Count>(law.unsteadyFrom) + 2 : kMaxCount;
        bool someCanHold = true;
        if (!law.unsteadyFirst) {
            BattleInputs reach = in;
            for (int w = 1; w < law.unsteadyWave; ++w)
                reach.counts[w].mnumber = reach.counts[w].rnumber = 0;
            const auto holdsMeeting = [&](Count defenders) {
                return GarrisonHolds(scratch, reach, static_cast<std::int32_t>(defenders));
            };
            someCanHold = FirstTrueScan(1, std::min(fewEnough, Count{kMaxCount}), holdsMeeting, progress).has_value();
        }
        // Otherwise every garrison is tried up to the first that sends the unsteady wave so many
        // defenders that it overwhelms them. The waves before it are steady, so the defenders it
        // meets grow with the garrison.
        Count end = kMaxCount;
        if (!someCanHold) {
            end = 0;
        } else if (law.unsteadyFirst) {
            end = fewEnough;
        } else {
            const auto overwhelms = [&](Count garrison) {
                holds(garrison);
                return static_cast<Real>(scratch.results[law.unsteadyWave - 1].left) >= law.unsteadyFrom;
            };
            if (const std::optional<Count> first = FirstTrueMonotone(1, kMaxCount, overwhelms))
                end = std::min<Count>(kMaxCount, *first + 2);
        }
        answer.scanned = end > 0;
        found = FirstTrueScan(1, std::min<Count>(end, kMaxCount), holds, progress);
    }
    if (!found)
        return answer;
    holds(*found);
    answer.kind = GarrisonAnswer::Kind::Found;
    answer.garrison = static_cast<std::int32_t>(*found);
    answer.left = scratch.results[answer.lastWave].left;
    return answer;
}

AttackerAnswer MinimumMeleeAttackers(const TBattleState &state, const BattleInputs &inputs, int wave)
{
    if (wave < 1 || wave > kWaves)
        throw CalcError(Message{MessageId::NoSuchWave, {std::to_string(wave)}});
    TBattleState scratch = state;
    BattleInputs in = inputs;
    AttackerAnswer answer;
    answer.wave = wave;
    answer.current = inputs.counts[wave].mnumber;
    const auto takes = [&](Count attackers) {
        return AttackersTakeWall(scratch, in, wave, static_cast<std::int32_t>(attackers));
    };
    const TWaveSetup &setup = state.waves[wave];

    std::optional<Count> found;
    if (takes(0)) {
        found = 0;
        answer.fallsBefore = wave > 1 && scratch.results[wave - 1].left == 0;
    } else if (setup.moffpower >= 0) {
        // More attackers never take less in exact arithmetic; the stored floats make the law
        // step where the melee share rounds to 1, so each side of that count is searched alone.
        const std::optional<Count> step = MeleeShareBecomesOne(setup, inputs, wave);
        const Count firstEnd = step ? *step - 1 : kMaxCount;
        found = FirstTrueMonotone(1, firstEnd, takes);
        if (!found && step)
            found = FirstTrueMonotone(*step, kMaxCount, takes);
        if (found) {
            // The stored floats jitter the loss by a few parts in 2^24, and the melee share
            // rounded to a float jitters the ranged loss by about 2^-25 / (1 - share) of it, which
            // weighs (Sm / Sr)^1.5 against the melee loss. The loss grows by 1.5 parts in 2^24
            // per float step of the melee attack, so it can step back only over a few melee
            // attacks below the one found, a third of that weight more: those are tried, with
            // a wide margin.
            takes(*found);
            const TWaveResult &result = scratch.results[wave];
            const double sm = double{result.mstrengthvsmelee} + result.rstrengthvsmelee;
            const double sr = double{result.mstrengthvsranged} + result.rstrengthvsranged;
            const double weight = result.rattack > 0 && sm > 0 && sr > 0 ? std::pow(sm / sr, 1.5) : 0;
            const int attacks = static_cast<int>(std::min(4096.0, 16 + 8 * weight));
            const Count low = step && *found >= *step ? *step : 1;
            const float attack = StoredMeleeAttack(setup, inputs, *found);
            float bottom = attack;
            for (int i = 0; i < attacks && bottom > 0; ++i)
                bottom = std::nextafter(bottom, 0.0f);
            const auto above = [&](Count n) { return StoredMeleeAttack(setup, inputs, n) >= bottom; };
            const Count from = std::max(low, FirstTrueMonotone(low, *found, above).value_or(low));
            Count candidate = from;
            // Counts sharing one melee attack fight alike: one of each is tried.
            while (candidate < *found) {
                if (takes(candidate)) {
                    found = candidate;
                    break;
                }
                const float here = StoredMeleeAttack(setup, inputs, candidate);
                const auto beyond = [&](Count n) { return StoredMeleeAttack(setup, inputs, n) > here; };
                candidate = FirstTrueMonotone(candidate + 1, *found, beyond).value_or(*found);
            }
        }
    }
    // With a negative melee power (a custom unit's override may give one) every count stores a
    // melee attack of 0, as no attackers do, and more of them only subtract from the wave's
    // attack until it is not fought at all: the count changes nothing else. A wall that 0 melee
    // attackers do not take is taken by none.
    if (found) {
        answer.kind = AttackerAnswer::Kind::Found;
        answer.attackers = static_cast<std::int32_t>(*found);
    }
    return answer;
}
