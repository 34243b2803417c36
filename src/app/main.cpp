/*
 * Hands the command line and standard streams to runApp and passes on its exit code.
 */
#include <iostream>

#include "app/app.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser/page.h"
#endif

int main(int argc, char** argv) {
    int code = app::runApp(argc, argv, std::cout, std::cerr);
#ifdef __EMSCRIPTEN__
    rt::browser::exitPage(code);
#else
    return code;
#endif
}
