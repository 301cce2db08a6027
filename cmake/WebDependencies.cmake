# The browser build (Emscripten) takes only header-only libraries from the system:
# nlohmann/json and stb. They are seen through a folder of links, so that no other
# system header reaches the compiler in place of Emscripten's own.
set(DECANT_SYSTEM_HEADERS ${PROJECT_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${DECANT_SYSTEM_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${DECANT_SYSTEM_HEADERS}/nlohmann SYMBOLIC)
file(CREATE_LINK /usr/include/stb ${DECANT_SYSTEM_HEADERS}/stb SYMBOLIC)

add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${DECANT_SYSTEM_HEADERS})

add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${DECANT_SYSTEM_HEADERS}/stb)

# C++ exceptions as WebAssembly's own (the game catches the JSON reader's errors).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Routines resume one another through tail calls (symmetric transfer), which WebAssembly
# has as a feature of its own (Chrome 112, Firefox 121, Safari 18.2). The coroutine names
# come from <experimental/coroutine> there (platform/engine/Coroutine.h), which clang
# reports as deprecated.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
