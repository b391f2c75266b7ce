#pragma once
// The standard security handler: a file encrypted with an owner password only (an empty user
// password) is opened as every reader opens it, and its streams are deciphered.
#include <string>
#include <string_view>

#include "pdf/pdf_objects.h"

namespace pagemill::pdf {

class Security {
public:
    // The file key of the empty user password, from the encryption dictionary (its entries
    // resolved) and the first part of the file's ID. A file that needs a password, or uses a
    // handler other than the standard one, is `encrypted`.
    static Result<Security> open(const Dict& encryption, std::string_view file_id);

    // The stream data of object `number` (generation `generation`) deciphered.
    std::string decrypt_stream(std::string_view data, long number, long generation) const;

private:
    enum class Cipher { identity, rc4, aes128, aes256 };

    Cipher cipher_ = Cipher::identity;
    std::string key_;
};

}  // namespace pagemill::pdf
