// UTF-8 repair as a browser decodes: each maximal invalid subpart becomes one U+FFFD.
#include <webshell/text.h>

#include <cstdint>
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

}  // namespace

std::string utf8_repair(std::string_view bytes) {
    std::string repaired;
    repaired.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {  // a run of ASCII goes over in one piece
            std::size_t end = i + 1;
            while (end < bytes.size() && static_cast<std::uint8_t>(bytes[end]) < 0x80) ++end;
            repaired.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        const std::optional<SequenceRule> rule = rule_for_lead(lead);
        std::size_t end = i + 1;
        if (rule) {
            std::uint8_t min = rule->second_min;
            std::uint8_t max = rule->second_max;
            for (std::size_t k = 0; k < rule->continuation_bytes && end < bytes.size(); ++k) {
                const auto next = static_cast<std::uint8_t>(bytes[end]);
                if (next < min || next > max) break;
                ++end;
                min = 0x80;
                max = 0xBF;
            }
        }
        if (rule && end - i == rule->continuation_bytes + 1)
            repaired.append(bytes.substr(i, end - i));
        else
            repaired.append(replacement_character);
        i = end;
    }
    return repaired;
}

}  // namespace webshell
