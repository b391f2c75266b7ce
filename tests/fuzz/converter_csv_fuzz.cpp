// The CSV reader on arbitrary bytes: any answer but a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "pagemill/pagemill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)pagemill::detect_from_bytes(pagemill::Bytes(data, size));
    (void)pagemill::convert(pagemill::Bytes(data, size), pagemill::Format::csv);
    return 0;
}
