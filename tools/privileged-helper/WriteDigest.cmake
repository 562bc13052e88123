# Writes the source that gives the SHA-256 of the privileged helper as built: -DINPUT=<helper> -DOUTPUT=<cpp>.
file(SHA256 "${INPUT}" digest)
set(text "#include \"app/maintenance/PrivilegedHelperDigest.h\"\n\nstd::string_view app::builtPrivilegedHelperDigest()\n{\n    return \"${digest}\";\n}\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
