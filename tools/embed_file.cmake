# Writes a C++ source that holds a file's bytes as an array, so the program carries the file in
# itself. Usage: cmake -DINPUT=FILE -DOUTPUT=SOURCE -DSYMBOL=NAME -P embed_file.cmake; the source
# defines `const unsigned char eng::NAME[]` and `const std::size_t eng::NAME_size`.
file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
  # C++ has no array of no elements; an empty file is a fault of the build's inputs.
  message(FATAL_ERROR "embed_file: ${INPUT} is empty; there is nothing to embed")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
cmake_path(GET INPUT FILENAME name)
file(WRITE "${OUTPUT}.tmp"
  "// Made at build time from ${name}; not to be edited.\n"
  "#include <cstddef>\n\n"
  "namespace eng {\n\n"
  "extern const unsigned char ${SYMBOL}[];\n"
  "extern const std::size_t ${SYMBOL}_size;\n"
  "const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
  "const std::size_t ${SYMBOL}_size = sizeof ${SYMBOL};\n\n"
  "}  // namespace eng\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
