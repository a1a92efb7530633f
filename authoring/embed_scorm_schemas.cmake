# Run with cmake -P, with OUTPUT and FOLDER: writes the C++ source OUTPUT
# that holds every schema file of FOLDER/1.2 and FOLDER/2004 (the XML schemas
# that SCORM packages carry), byte for byte, as the function
# `std::vector<PackageFile> ScormSchemaFiles(ScormVersion)` of
# authoring/scorm_schemas.h.
set(arrays "")
set(cases "")
set(count 0)
foreach(set IN ITEMS "k12=1.2" "k2004=2004")
  string(REGEX MATCH "^([^=]+)=(.*)$" ignored "${set}")
  set(version "${CMAKE_MATCH_1}")
  set(folder "${FOLDER}/${CMAKE_MATCH_2}")
  file(GLOB files LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*.xsd" "${folder}/*.dtd")
  list(SORT files)
  string(APPEND cases "  if (version == ScormVersion::${version}) {\n    return {\n")
  foreach(file IN LISTS files)
    file(READ "${folder}/${file}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "constexpr unsigned char kFile${count}[] = {${bytes}};\n")
    string(APPEND cases "        {\"${file}\", Bytes(kFile${count}, sizeof kFile${count})},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  string(APPEND cases "    };\n  }\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by authoring/embed_scorm_schemas.cmake from authoring/scorm_schemas/.
#include \"authoring/scorm_schemas.h\"

namespace tessalum::authoring {

namespace {

std::string Bytes(const unsigned char* bytes, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

${arrays}
}  // namespace

std::vector<PackageFile> ScormSchemaFiles(ScormVersion version) {
${cases}  return {};
}

}  // namespace tessalum::authoring
")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
