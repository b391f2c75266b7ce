// Format detection and the converter of each format.
#include <algorithm>
#include <cctype>
#include <string>

#include "containers/cfb.h"
#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "pagemill/pagemill.h"
#include "containers/zip.h"

namespace pagemill {
namespace {

// The size is tested first because `std::equal` doesn't check the end of `bytes`. The cast makes
// prefix characters from 0x80 up compare as unsigned bytes.
bool starts_with(Bytes bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin(), [](char a, std::uint8_t b) {
               return static_cast<std::uint8_t>(a) == b;
           });
}

// A view of the same memory, not a copy, so it is valid only as long as the bytes are.
std::string_view as_text(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// The declared type decides first. It is matched by prefix, so a trailing newline or a longer type
// such as "application/vnd.oasis.opendocument.text-template" still counts. When the entry is
// absent, unreadable or of another type, the main part's name decides instead.
Format detect_zip(Bytes bytes) {
    auto zip = ZipArchive::open(bytes);
    if (!zip) return Format::unknown;
    ZipArchive& archive = zip.value();
    if (archive.contains("mimetype")) {
        auto type = archive.read("mimetype");
        if (type) {
            std::string_view mime = type.value();
            if (mime.starts_with("application/epub+zip")) return Format::epub;
            if (mime.starts_with("application/vnd.oasis.opendocument.text")) return Format::odt;
            if (mime.starts_with("application/vnd.oasis.opendocument.spreadsheet")) return Format::ods;
            if (mime.starts_with("application/vnd.oasis.opendocument.presentation")) return Format::odp;
        }
    }
    if (archive.contains("word/document.xml")) return Format::docx;
    if (archive.contains("xl/workbook.xml")) return Format::xlsx;
    if (archive.contains("xl/workbook.bin")) return Format::xlsb;
    if (archive.contains("ppt/presentation.xml")) return Format::pptx;
    return Format::unknown;
}

Format detect_compound(Bytes bytes) {
    auto file = CompoundFile::open(bytes);
    if (!file) return Format::unknown;
    if (file.value().contains("WordDocument")) return Format::doc;
    if (file.value().contains("PowerPoint Document")) return Format::ppt;
    if (file.value().contains("Workbook") || file.value().contains("Book")) return Format::xls;
    return Format::unknown;
}

// Office files saved with a password are compound files holding the encrypted package.
bool is_encrypted_package(Bytes bytes) {
    // The signature test spares other input the attempt to open it as a compound file. A file that
    // has the signature but can't be opened counts as not encrypted here, which leaves the error
    // to the converter.
    if (!CompoundFile::has_signature(bytes)) return false;
    auto file = CompoundFile::open(bytes);
    return file && file.value().contains("EncryptionInfo") && file.value().contains("EncryptedPackage");
}

// The archive lives only for the duration of this call, so `convert` must not return anything that
// refers to it. Each call opens a new archive and so starts with a full inflate budget.
template <class Convert>
Result<std::string> with_zip(Bytes bytes, Convert convert) {
    auto zip = ZipArchive::open(bytes);
    if (!zip) return zip.error();
    return convert(zip.value());
}

}  // namespace

std::string_view code_name(ErrorCode code) {
    switch (code) {
        case ErrorCode::encrypted: return "encrypted";
        case ErrorCode::unsupported: return "unsupported";
        case ErrorCode::malformed: return "malformed";
        case ErrorCode::resourceLimit: return "resourceLimit";
        case ErrorCode::missingPart: return "missingPart";
    }
    // Reached only by a value outside the enumeration. With no `default` in the switch, compilers
    // can warn when a new code has no case.
    return "malformed";
}

// Signatures at the very start are tried before the search for a displaced PDF header, so a zip or
// compound file that happens to contain "%PDF-" near its start isn't taken for a PDF. CSV has no
// signature and is never returned from here; it is known only by name.
Format detect_from_bytes(Bytes bytes) {
    if (starts_with(bytes, "%PDF-")) return Format::pdf;
    if (starts_with(bytes, "{\\rtf")) return Format::rtf;
    if (starts_with(bytes, "PK\x03\x04")) return detect_zip(bytes);
    if (CompoundFile::has_signature(bytes)) return detect_compound(bytes);
    // A PDF may carry up to a kilobyte of junk before its header.
    if (as_text(bytes.first(std::min<std::size_t>(bytes.size(), 1024))).find("%PDF-") != std::string_view::npos) return Format::pdf;
    return Format::unknown;
}

// The folder is cut off before the dot is looked for, so "v1.2/readme" has no extension and is
// unknown. Only the last dot counts, and case doesn't: "a.b.DOCX" gives "docx". The cast to
// unsigned char is needed because `std::tolower` is undefined for negative values.
Format detect_from_name(std::string_view name) {
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return Format::unknown;
    std::string ext;
    for (char c : name.substr(dot + 1)) ext.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    struct Known {
        std::string_view ext;
        Format format;
    };
    static constexpr Known known[] = {
        {"doc", Format::doc},   {"docx", Format::docx}, {"docm", Format::docx}, {"odt", Format::odt},
        {"pdf", Format::pdf},   {"ppt", Format::ppt},   {"pps", Format::ppt},   {"pot", Format::ppt},
        {"pptx", Format::pptx}, {"pptm", Format::pptx}, {"ppsx", Format::pptx}, {"ppsm", Format::pptx},
        {"rtf", Format::rtf},   {"epub", Format::epub}, {"xlsx", Format::xlsx}, {"xlsm", Format::xlsx},
        {"ods", Format::ods},   {"odp", Format::odp},   {"csv", Format::csv},   {"xls", Format::xls},
        {"xlsb", Format::xlsb},
    };
    for (const auto& k : known)
        if (k.ext == ext) return k.format;
    return Format::unknown;
}

// For callers with no use for the collections: whatever a converter does with them is dropped on
// return.
Result<std::string> convert(Bytes bytes, Format format) {
    Collections none;
    return convert(bytes, format, none);
}

Result<std::string> convert(Bytes bytes, Format format, Collections& collections) {
    if (bytes.size() > limits::max_input) return resource_limit("input over the limit");
    // This has to come before the switch. A password-protected .docx is a compound file, not a
    // zip, so `with_zip` would fail to open it and report it as malformed rather than encrypted.
    if (is_encrypted_package(bytes)) return encrypted("encrypted Office package");
    switch (format) {
        case Format::docx: return with_zip(bytes, convert_docx);
        case Format::xlsx: return with_zip(bytes, convert_xlsx);
        case Format::xlsb: return with_zip(bytes, convert_xlsb);
        case Format::pptx: return with_zip(bytes, convert_pptx);
        case Format::odt:
        case Format::ods:
        case Format::odp: return with_zip(bytes, convert_opendocument);
        case Format::epub: return with_zip(bytes, convert_epub);
        case Format::csv: return convert_csv(as_text(bytes));
        case Format::rtf: return convert_rtf(as_text(bytes), collections);
        case Format::pdf: return convert_pdf(bytes, collections);
        case Format::doc: return convert_doc(bytes, collections);
        case Format::ppt: return convert_ppt(bytes);
        case Format::xls: return convert_xls(bytes, collections);
        case Format::unknown: break;
    }
    return unsupported("unknown document format");
}

}  // namespace pagemill
