/*
 * Puts lines of UTF-8 text into reading order. Quick tests on the bytes and code points return
 * text with nothing to reorder as it came, before the table is asked for. Other lines are decoded
 * and cut into units, a letter with its marks; the units' classes give levels, the levels give an
 * order, and the units are written out in that order. The level rules work on a copy of the
 * classes without the removed characters, each rule on what the one before it left, so their
 * sequence matters. Several tests compare classes by their place in the enum, so its order matters
 * too.
 */
#include "pdf/bidi.h"

#include <algorithm>

#include "containers/xml.h"

namespace pagemill::pdf::bidi {
namespace {

bool is_strong(Class c) { return c == Class::L || c == Class::R || c == Class::AL; }

// Neutrals and isolates, which take the direction of the text around them (N1, N2).
bool is_neutral(Class c) {
    // LRI and the classes after it are the isolates at the end of Class, so one comparison takes
    // them in. A class added behind them would count as neutral as well.
    return c == Class::B || c == Class::S || c == Class::WS || c == Class::ON || c >= Class::LRI;
}

// The embedding and override characters, which the algorithm removes (X9).
bool is_embedding(Class c) { return c >= Class::LRE && c <= Class::PDF; }

bool is_removed(Class c) { return c == Class::BN || is_embedding(c); }

// A strong direction for the neutral rules: numbers count as right to left.
Class direction_of(Class c) { return c == Class::L ? Class::L : Class::R; }

void set_run(std::vector<Class>& types, std::size_t from, std::size_t to, Class c) {
    std::fill(types.begin() + static_cast<std::ptrdiff_t>(from), types.begin() + static_cast<std::ptrdiff_t>(to), c);
}

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The weak rules W1-W7 over the characters left after X9, `sos` the paragraph's direction.
void resolve_weak(std::vector<Class>& types, Class sos) {
    Class previous = sos;
    // A mark takes the class before it, or the paragraph's at the start of the line. As previous
    // is set after the change, a second mark takes the same class as the first.
    for (Class& t : types) {  // W1
        if (t == Class::NSM) t = previous;
        previous = t;
    }
    Class strong = sos;
    // The strong class is noted before AL turns into R, because numbers depend on the difference:
    // AL EN becomes R AN, but R EN stays R EN.
    for (Class& t : types) {  // W2, W3
        if (is_strong(t)) strong = t;
        if (t == Class::EN && strong == Class::AL) t = Class::AN;
        if (t == Class::AL) t = Class::R;
    }
    // One separator between two numbers of the same kind joins them: EN CS EN becomes EN EN EN. In
    // EN CS CS EN neither separator has a number on both sides, so both stay for W6. Writing i + 1
    // < size keeps an empty line from wrapping below zero.
    for (std::size_t i = 1; i + 1 < types.size(); ++i) {  // W4
        Class before = types[i - 1], after = types[i + 1];
        if (types[i] == Class::ES && before == Class::EN && after == Class::EN) types[i] = Class::EN;
        if (types[i] == Class::CS && before == after && (before == Class::EN || before == Class::AN)) types[i] = before;
    }
    for (std::size_t i = 0; i < types.size();) {  // W5
        if (types[i] != Class::ET) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < types.size() && types[end] == Class::ET) ++end;
        // A whole run of ET follows a number at either end: ET ET EN becomes three EN. Next to AN
        // the run stays and turns neutral in W6.
        bool by_number = (i > 0 && types[i - 1] == Class::EN) || (end < types.size() && types[end] == Class::EN);
        if (by_number) set_run(types, i, end, Class::EN);
        i = end;
    }
    for (Class& t : types)  // W6
        if (t == Class::ES || t == Class::ET || t == Class::CS) t = Class::ON;
    // The search for the strong class starts over, now with just L and R to find, as W3 has turned
    // AL into R. A number after L becomes L, so it gets no level of its own in left-to-right text.
    strong = sos;
    for (Class& t : types) {  // W7
        if (t == Class::L || t == Class::R) strong = t;
        if (t == Class::EN && strong == Class::L) t = Class::L;
    }
}

// N1, N2: a run of neutrals between text of one direction takes it, else the paragraph's.
void resolve_neutral(std::vector<Class>& types, Class sos) {
    for (std::size_t i = 0; i < types.size();) {
        if (!is_neutral(types[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < types.size() && is_neutral(types[end])) ++end;
        // The line's ends count as the paragraph's direction, and EN and AN count as R. So in R WS
        // EN the space becomes R, while in L WS R the two sides differ and it takes the
        // paragraph's direction.
        Class before = i == 0 ? sos : direction_of(types[i - 1]);
        Class after = end == types.size() ? sos : direction_of(types[end]);
        set_run(types, i, end, before == after ? before : sos);
        i = end;
    }
}

// AL counts as right to left along with R. A line of digits or marks alone has no strong class and
// gives 0.
std::uint8_t paragraph_level(std::span<const Class> classes) {
    for (Class c : classes)
        if (is_strong(c)) return c == Class::L ? 0 : 1;
    return 0;
}

// A line decoded: each code point with where its bytes lie.
struct Character {
    std::uint32_t code_point;
    std::size_t at, length;
};

// The character whose bytes start at `at`.
Character decoded_at(std::string_view line, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
    unsigned char lead = byte(at);
    // A stray continuation byte is below 0xc0 and is read as one character of one byte.
    std::size_t length = lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    std::uint32_t value = lead;
    if (length > 1 && at + length <= line.size()) {
        // The mask keeps the lead byte's payload bits. For the bytes d7 90 it is 0x1f, leaving
        // 0x17; shifted by 6 and joined with 0x10 that makes 0x5d0.
        value = lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (byte(at + k) & 0x3f);
    } else {
        // A sequence cut off by the end of the line counts as its lead byte alone, so no byte past
        // the end is read.
        length = 1;
    }
    return {value, at, length};
}

std::vector<Character> decoded(std::string_view line) {
    std::vector<Character> out;
    for (std::size_t at = 0; at < line.size(); at += out.back().length) out.push_back(decoded_at(line, at));
    return out;
}

bool may_hold_right_to_left(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        Character c = decoded_at(text, at);
        if (may_read_right_to_left(c.code_point)) return true;
        at += c.length;
    }
    return false;
}

// A class whose text may read right to left, or whose formatting character is dropped.
bool needs_reordering(Class c) {
    return c == Class::R || c == Class::AL || c == Class::AN || is_embedding(c) || c >= Class::LRI;
}

// The algorithm over a decoded line: its letters, each with the marks after it, in reading
// order, mirrored where they read right to left; the presentation forms as their letters.
std::string reordered_text(std::string_view line, const std::vector<Character>& characters, const RightToLeftTable& table) {
    std::vector<std::size_t> starts;  // of each letter with its marks, in `characters`
    std::vector<Class> classes;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Class c = class_of(characters[i].code_point, table);
        if (is_embedding(c) || c >= Class::LRI) continue;
        // Marks and BN join the unit before them. At the start of a line there is none, so the
        // first such character begins a unit itself.
        if ((c == Class::NSM || c == Class::BN) && !starts.empty()) continue;
        starts.push_back(i);
        classes.push_back(c);
    }
    std::vector<std::uint8_t> level = levels(classes);
    std::string out;
    out.reserve(line.size());
    for (std::size_t unit : reordered(level)) {
        // A unit reaches to the start of the next one, so it also spans formatting characters
        // skipped above; these have to be skipped again when it is written.
        std::size_t end = unit + 1 < starts.size() ? starts[unit + 1] : characters.size();
        for (std::size_t i = starts[unit]; i < end; ++i) {
            const Character& ch = characters[i];
            Class c = class_of(ch.code_point, table);
            if (is_embedding(c) || c >= Class::LRI) continue;
            // An odd level means right to left, where "(" is read as ")". Just the first character
            // of a unit is mirrored, not its marks.
            std::uint32_t code_point = level[unit] % 2 && i == starts[unit] ? table.mirror_of(ch.code_point) : ch.code_point;
            // Letters from the table go first, then a mirrored character is encoded anew. Anything
            // else is copied as its own bytes, so bytes that do not decode cleanly come out as
            // they went in.
            std::string_view letters = table.form_letters(code_point);
            if (!letters.empty())
                out += letters;
            else if (code_point != ch.code_point)
                append_utf8(out, code_point);
            else
                out += line.substr(ch.at, ch.length);
        }
    }
    return out;
}

}  // namespace

// The table's numbers have to follow the order of Class, since the cast carries them over
// directly.
Class class_of(std::uint32_t code_point, const RightToLeftTable& table) { return static_cast<Class>(table.class_number(code_point)); }

std::vector<std::uint8_t> levels(std::span<const Class> classes, std::optional<std::uint8_t> paragraph) {
    std::uint8_t base = paragraph.value_or(paragraph_level(classes));
    Class sos = base % 2 ? Class::R : Class::L;
    std::vector<Class> types;
    // Ties each entry of types to its place in classes, so that its level can be written back
    // there.
    std::vector<std::size_t> kept;  // positions of the characters X9 leaves
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (!is_removed(classes[i])) {
            types.push_back(classes[i]);
            kept.push_back(i);
        }
    // The weak rules go first: they turn leftover separators into ON, which the neutral rules then
    // resolve. Afterwards just L, R, EN and AN remain for the levels below.
    resolve_weak(types, sos);
    resolve_neutral(types, sos);
    std::vector<std::uint8_t> out(classes.size(), base);
    for (std::size_t k = 0; k < kept.size(); ++k) {  // I1, I2
        Class t = types[k];
        std::uint8_t level = base;
        // On base 0, L stays 0, R gets 1 and numbers 2; on base 1, R stays 1 and L and numbers get
        // 2. So L WS R EN on base 0 gives 0 0 1 2.
        if (base % 2 == 0) level += t == Class::R ? 1 : (t == Class::AN || t == Class::EN) ? 2 : 0;
        else level += t == Class::L || t == Class::EN || t == Class::AN ? 1 : 0;
        out[kept[k]] = level;
    }
    // A removed character takes the level of the one before it.
    for (std::size_t i = 0; i < classes.size(); ++i)
        if (is_removed(classes[i])) out[i] = i > 0 ? out[i - 1] : base;
    // L1: separators, and white space before them or at the end of the line, at the paragraph's level.
    bool trailing = true;
    // Goes by the classes as given, since the rules have already replaced WS and S in types. In R
    // S R on base 0 the separator was resolved to R with level 1, and here it goes back to 0.
    for (std::size_t i = classes.size(); i-- > 0;) {
        Class c = classes[i];
        if (c == Class::S || c == Class::B) {
            out[i] = base;
            trailing = true;
        } else if (trailing && (c == Class::WS || c >= Class::LRI || is_removed(c))) {
            out[i] = base;
        } else {
            trailing = false;
        }
    }
    return out;
}

std::vector<std::size_t> reordered(std::span<const std::uint8_t> level) {
    std::vector<std::size_t> order(level.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (level.empty()) return order;
    std::uint8_t highest = *std::max_element(level.begin(), level.end());
    // Without an odd level this stays 255, the loop below does not run and the order is unchanged.
    std::uint8_t lowest_odd = 255;
    for (std::uint8_t l : level)
        if (l % 2) lowest_odd = std::min(lowest_odd, l);
    // From the highest level down, each run at or above the level is reversed. Levels 0 1 1 2 2
    // give 0 1 2 4 3 after level 2 and 0 3 4 2 1 after level 1: the number, reversed twice, keeps
    // its digits in order.
    for (std::uint8_t at = highest; at >= lowest_odd && at > 0; --at)
        for (std::size_t i = 0; i < order.size();) {
            if (level[order[i]] < at) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && level[order[end]] >= at) ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    return order;
}

std::string line_in_reading_order(std::string_view line, const RightToLeftTable& table) {
    if (is_ascii(line)) return std::string(line);
    std::vector<Character> characters = decoded(line);
    auto right_to_left = [&](const Character& c) {
        // The test on the code point comes first, so the table is looked up just for characters
        // that pass it.
        return may_read_right_to_left(c.code_point) && needs_reordering(class_of(c.code_point, table));
    };
    if (std::none_of(characters.begin(), characters.end(), right_to_left))
        return std::string(line);
    return reordered_text(line, characters, table);
}

std::string reordered_line(std::string_view line, const RightToLeftTable& table) {
    return reordered_text(line, decoded(line), table);
}

std::string in_reading_order(std::string text, OutsideTables* outside) {
    // Asked before the table, so text that cannot read right to left does not note it as wanted.
    if (is_ascii(text) || !may_hold_right_to_left(text)) return text;
    const RightToLeftTable* table = right_to_left_table(outside);
    if (!table) return text;
    std::string out;
    // With at equal to the size there is one more round on an empty line, as after a final line
    // break; it adds nothing.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        out += line_in_reading_order(std::string_view(text).substr(at, end - at), *table);
        if (end < text.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

}  // namespace pagemill::pdf::bidi
