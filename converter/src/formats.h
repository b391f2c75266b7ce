/*
 * Declares the converters, which share one result type but differ in input: zipped formats take an
 * open archive, text formats a view and binary formats raw bytes. Those given Collections receive
 * it by reference from the caller.
 */
#pragma once
// One converter per document family; each answers Markdown or the error that stopped it.
#include <string>

#include "pagemill/pagemill.h"
#include "containers/zip.h"

namespace pagemill {

Result<std::string> convert_docx(ZipArchive& zip);
Result<std::string> convert_xlsx(ZipArchive& zip);
Result<std::string> convert_xlsb(ZipArchive& zip);
Result<std::string> convert_pptx(ZipArchive& zip);
Result<std::string> convert_opendocument(ZipArchive& zip);
Result<std::string> convert_epub(ZipArchive& zip);
Result<std::string> convert_csv(std::string_view text);
Result<std::string> convert_rtf(std::string_view text, Collections& collections);
Result<std::string> convert_pdf(Bytes bytes, Collections& collections);
Result<std::string> convert_doc(Bytes bytes, Collections& collections);
Result<std::string> convert_ppt(Bytes bytes);
Result<std::string> convert_xls(Bytes bytes, Collections& collections);

}  // namespace pagemill
