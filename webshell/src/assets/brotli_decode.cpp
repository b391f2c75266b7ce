// Decodes one brotli stream through 4 KiB working buffers.
#include <webshell/assets.h>

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>

namespace webshell {
namespace {

constexpr std::size_t working_buffer_size = 4096;

// The decoder's own memory (its state, ring buffer and code tables) for one stream.
// A small file's all fit in a buffer on the stack, so serving it never reaches the
// allocator; what does not fit comes from the heap as usual.
class DecoderMemory {
public:
    static void* allocate(void* opaque, std::size_t size) {
        auto& self = *static_cast<DecoderMemory*>(opaque);
        constexpr std::size_t align = alignof(std::max_align_t);
        const std::size_t rounded = (size + align - 1) & ~(align - 1);
        if (rounded <= self.buffer_.size() - self.used_) {
            void* address = self.buffer_.data() + self.used_;
            self.used_ += rounded;
            return address;
        }
        return std::malloc(size);
    }
    static void release(void* opaque, void* address) {
        auto& self = *static_cast<DecoderMemory*>(opaque);
        if (!self.holds(address)) std::free(address);
    }

private:
    bool holds(const void* address) const {
        const auto* byte = static_cast<const std::byte*>(address);
        const std::less<const std::byte*> before;  // a total order, also for foreign addresses
        return !before(byte, buffer_.data()) && before(byte, buffer_.data() + buffer_.size());
    }

    alignas(std::max_align_t) std::array<std::byte, 64 * 1024> buffer_;
    std::size_t used_ = 0;
};

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> stream,
                                                       std::size_t expected_size) {
    DecoderMemory memory;
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
        BrotliDecoderCreateInstance(&DecoderMemory::allocate, &DecoderMemory::release, &memory));
    if (!decoder) return std::nullopt;

    std::vector<std::uint8_t> decoded;
    decoded.reserve(expected_size);  // one allocation: growing by doubling costs page faults
    std::array<std::uint8_t, working_buffer_size> out;
    std::span<const std::uint8_t> unread = stream;
    std::size_t available_in = 0;
    const std::uint8_t* next_in = unread.data();

    for (;;) {
        if (available_in == 0 && !unread.empty()) {
            available_in = std::min(working_buffer_size, unread.size());
            next_in = unread.data();
            unread = unread.subspan(available_in);
        }
        std::size_t available_out = out.size();
        std::uint8_t* next_out = out.data();
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        decoded.insert(decoded.end(), out.data(), next_out);

        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                // Bytes after the end of the stream mean it is not the stream we stored.
                if (available_in != 0 || !unread.empty()) return std::nullopt;
                return decoded;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
                if (available_in == 0 && unread.empty()) return std::nullopt;  // truncated
                break;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                break;
            case BROTLI_DECODER_RESULT_ERROR:
                return std::nullopt;
        }
    }
}

}  // namespace webshell
