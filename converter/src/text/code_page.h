#pragma once
// Text of 8-bit strings in the Windows code page a document names (Excel 5.0/95 workbooks and
// RTF keep their text so): the single-byte pages of Windows and the Macintosh, and the double-byte
// pages of CJK, 932 (Shift-JIS), 936 (GBK), 949 (Korean UHC) and 950 (Big5), through their tables.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pagemill/pagemill.h"

namespace pagemill {

// The name of the table a double-byte page reads through ("cp932"); empty for the other pages.
std::string_view double_byte_table(unsigned page);

// The table `page` reads through among the host's: empty for a single-byte page, and for a
// double-byte page whose table the host lacks, which is then noted as wanted.
std::string_view code_page_table(unsigned page, Collections& collections);

// `bytes` in code page `page` appended as UTF-8. A page this converter does not know is read as
// 1252; a byte (or pair) the page leaves undefined becomes U+FFFD. A double-byte page reads
// through `table` (as tools/code_pages.py writes it); without it only the ASCII is read, the
// other characters left out.
void append_code_page(std::string& out, std::string_view bytes, unsigned page, std::string_view table = {});

// The characters of `bytes` read as `append_code_page` reads them, one entry for each byte: a
// character at the index of its first byte, `no_character` at the second byte of a pair.
inline constexpr std::uint32_t no_character = 0xffffffff;
std::vector<std::uint32_t> code_page_characters(std::string_view bytes, unsigned page, std::string_view table = {});

// The Windows code page of a language id (an LCID), 1252 for those of Western Europe and the unknown.
unsigned code_page_of_language(unsigned language);

}  // namespace pagemill
