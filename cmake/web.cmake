# The browser build (emscripten): the C libraries scripts/web-deps built from Debian's source packages
# (their folders come in CMAKE_FIND_ROOT_PATH), header-only libraries from the build machine's Debian
# packages, the browser's back ends in place of the desktop's, and the page in GH_WEB_SITE_DIR.

set(GH_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page, its code and its data are written")

# C++ exceptions and emscripten's own SDL1 headers off, everywhere (the libraries were built alike).
add_compile_options(-fexceptions -sUSE_SDL=0)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/browser/libcxx_gaps.h")
add_link_options(-fexceptions -sUSE_SDL=0)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)

find_path(GH_BULLET_INCLUDE btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
add_library(gh_web_bullet INTERFACE)
target_include_directories(gh_web_bullet SYSTEM INTERFACE ${GH_BULLET_INCLUDE})
foreach(part BulletSoftBody BulletDynamics BulletCollision LinearMath)
  find_library(GH_BULLET_${part} ${part} REQUIRED)
  target_link_libraries(gh_web_bullet INTERFACE ${GH_BULLET_${part}})
endforeach()

# Header-only libraries: only their own folders of the build machine's /usr/include, never the rest of
# it, which is the machine's C library and not the browser's.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder nlohmann fast_float CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/install-deps installs it")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()
add_library(gh_web_headers INTERFACE)
target_include_directories(gh_web_headers SYSTEM INTERFACE ${host_headers})

set(GH_PLATFORM_LIBRARIES gh_web_headers SQLite::SQLite3 gh_web_bullet SDL2_ttf::SDL2_ttf-static
  SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)
set(GH_APP_LIBRARIES gh_web_headers)

# The desktop's transports (libcurl, FFmpeg, a listening server) give way to the browser's.
function(gh_web_platform target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "/src/platform/(web_curl|video_decoder|loopback_server|file_server|window/url_opener)\\.cpp$")
  file(GLOB browser_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/browser/*.cpp)
  set_property(TARGET ${target} PROPERTY SOURCES ${sources} ${browser_sources})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform/browser ${CMAKE_BINARY_DIR}/layers/platform/platform/browser
       SYMBOLIC)
endfunction()

# The page: the game's own index.html, its script and style, the code, and the packed data: every file
# the desktop game reads (the assets less the sample promotion, and the two DejaVu faces it draws with).
function(gh_web_page target)
  set(site ${GH_WEB_SITE_DIR})
  set(fonts /usr/share/fonts/truetype/dejavu)
  # Only the page's wait for the next frame suspends the game, so only what can be on the stack there is
  # made able to: main, the frame loops and the scripts' steps that run frames (reached through
  # std::function), and the page's window. Left to itself Asyncify takes every call through a pointer
  # for a possible wait, which makes a frame several times slower. (Emscripten reads '.' as a space and
  # '#' as '&'.)
  set(suspending "['main','app::*','rt::Driver::*','rt::scenario::*','rt::browser::*','std::__2::__function::__func<*>::operator()(rt::scenario::Session#)']")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576 -sFETCH=1 -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 "-sASYNCIFY_IMPORTS=['gh_page_wait_frame']"
    "-sASYNCIFY_ONLY=${suspending}"
    -sEXIT_RUNTIME=1 -sINVOKE_RUN=0 -sMODULARIZE=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS']"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/promo"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/browser/page.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/browser/page.js)
  foreach(file index.html shell.js shell.css)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${site}/${file} COPYONLY)
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/dist/goldenhour.png ${site}/icon.png COPYONLY)
endfunction()
