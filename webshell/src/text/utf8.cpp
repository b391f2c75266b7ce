// UTF-8 repair as a browser decodes: each maximal invalid subpart becomes one U+FFFD.
#include <webshell/text.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace webshell {
namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

struct SequenceRule {
    std::size_t continuation_bytes;
    std::uint8_t second_min;  // the second byte's range; later ones are 0x80..0xBF
    std::uint8_t second_max;
};

// Nothing for a byte that cannot start a sequence.
std::optional<SequenceRule> rule_for_lead(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return SequenceRule{1, 0x80, 0xBF};
    if (lead == 0xE0) return SequenceRule{2, 0xA0, 0xBF};
    if (lead == 0xED) return SequenceRule{2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return SequenceRule{2, 0x80, 0xBF};
    if (lead == 0xF0) return SequenceRule{3, 0x90, 0xBF};
    if (lead == 0xF4) return SequenceRule{3, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return SequenceRule{3, 0x80, 0xBF};
    return std::nullopt;
}

// Where the sequence at `i` ends, and whether it is well formed: a run of ASCII, one
// well-formed sequence, or the maximal invalid subpart that one U+FFFD stands for.
struct Step {
    std::size_t end;
    bool valid;
};

Step step_at(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    std::size_t end = i + 1;
    if (lead < 0x80) {
        // Pages are mostly ASCII: eight bytes at a time while none has its high bit set.
        constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
        for (std::uint64_t word = 0; end + sizeof word <= bytes.size(); end += sizeof word) {
            std::memcpy(&word, bytes.data() + end, sizeof word);
            if (word & high_bits) break;
        }
        while (end < bytes.size() && static_cast<std::uint8_t>(bytes[end]) < 0x80) ++end;
        return {end, true};
    }
    const std::optional<SequenceRule> rule = rule_for_lead(lead);
    if (!rule) return {end, false};
    std::uint8_t min = rule->second_min;
    std::uint8_t max = rule->second_max;
    for (std::size_t k = 0; k < rule->continuation_bytes && end < bytes.size(); ++k) {
        const auto next = static_cast<std::uint8_t>(bytes[end]);
        if (next < min || next > max) break;
        ++end;
        min = 0x80;
        max = 0xBF;
    }
    return {end, end - i == rule->continuation_bytes + 1};
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const Step step = step_at(bytes, i);
        if (!step.valid) return false;
        i = step.end;
    }
    return true;
}

std::string utf8_repair(std::string_view bytes) {
    std::string repaired;
    repaired.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Step step = step_at(bytes, i);
        repaired.append(step.valid ? bytes.substr(i, step.end - i) : replacement_character);
        i = step.end;
    }
    return repaired;
}

}  // namespace webshell
