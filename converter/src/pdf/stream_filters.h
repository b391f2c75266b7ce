#pragma once
// The standard filters of PDF streams that carry text and fonts: ASCIIHexDecode, ASCII85Decode,
// LZWDecode, RunLengthDecode and FlateDecode, with the PNG and TIFF predictors that Flate and
// LZW data may carry. Each decoder gives what its data decodes to as far as it is sound: data
// damaged part-way keeps what came before the damage.
#include <cstddef>
#include <string>
#include <string_view>

#include "containers/inflate.h"
#include "pdf/pdf_objects.h"

namespace pagemill::pdf {

Inflated decode_ascii_hex(std::string_view data);
Inflated decode_ascii85(std::string_view data);
// `early_change`: the code width grows one code early, as most writers do (the default).
Inflated decode_lzw(std::string_view data, bool early_change, std::size_t limit, InflateBudget& budget);
Inflated decode_run_length(std::string_view data, std::size_t limit, InflateBudget& budget);

// How the rows of a predicted stream are laid out (the DecodeParms of Flate and LZW).
struct Predictor {
    int kind = 1;  // 1: none, 2: TIFF, 10 and above: PNG (each row names its own)
    int colors = 1;
    int bits_per_component = 8;
    int columns = 1;
};
Predictor predictor_of(const Dict& params);
// The data with the predictor undone; rows cut short at the end are decoded as far as they go.
Inflated undo_predictor(std::string data, const Predictor& predictor);

// What a filter's name (or its abbreviation) decodes to: a decoder of the filters above, none
// for the filters of images (whose data is never text), or unknown.
enum class FilterKind { ascii_hex, ascii85, lzw, run_length, flate, image, unknown };
FilterKind filter_kind(std::string_view name);

}  // namespace pagemill::pdf
