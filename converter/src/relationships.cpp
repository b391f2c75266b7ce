/*
 * Finds the relationships file that belongs to a package part and returns a map from relationship
 * id to the target's path in the archive, resolved against that part.
 */
#include "relationships.h"

#include "xml.h"

namespace pagemill {
namespace {

class RelationshipReader : public XmlHandler {
public:
    explicit RelationshipReader(std::string_view part) : part_(part) {}
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        // External targets lie outside the package, so they have no archive path to resolve.
        if (name != "Relationship" || attribute(attributes, "TargetMode") == "External") return;
        targets[std::string(attribute(attributes, "Id"))] = resolve_zip_path(part_, attribute(attributes, "Target"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::map<std::string, std::string> targets;

private:
    std::string_view part_;
};

}  // namespace

Result<std::map<std::string, std::string>> read_relationships(ZipArchive& zip, std::string_view part) {
    std::size_t slash = part.rfind('/');
    std::string folder = slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
    std::string file = std::string(part.substr(slash == std::string_view::npos ? 0 : slash + 1));
    // "ppt/presentation.xml" gives "ppt/_rels/presentation.xml.rels"; a part without a folder
    // gives "_rels/" at the root.
    std::string rels = folder + "_rels/" + file + ".rels";
    // A part need not have relationships, so a missing file gives an empty map and not an error.
    if (!zip.contains(rels)) return std::map<std::string, std::string>{};
    auto xml = zip.read(rels);
    if (!xml) return xml.error();
    RelationshipReader reader(part);
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    return std::move(reader.targets);
}

}  // namespace pagemill
