#pragma once
// The relationship parts of Office Open XML packages: id to the part it points at.
#include <map>
#include <string>
#include <string_view>

#include "pagemill/pagemill.h"
#include "containers/zip.h"

namespace pagemill {

// The relationships of `part` (from its "_rels/<name>.rels"), targets resolved to archive paths.
// A part without relationships has none.
Result<std::map<std::string, std::string>> read_relationships(ZipArchive& zip, std::string_view part);

// The relationships of `part` that point outside the package (hyperlinks): id to the address as written.
Result<std::map<std::string, std::string>> read_external_targets(ZipArchive& zip, std::string_view part);

}  // namespace pagemill
