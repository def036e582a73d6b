#include <dlfcn.h>
#include <gmock/gmock.h>

namespace {

/// The GL driver is loaded and unloaded with each context. Keeping it resident lets the leak checker name it when
/// it reports what the driver never frees, so that `leaks.supp` can leave those out.
void keep_the_gl_driver_loaded() {
    for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
}

}  // namespace

int main(int argc, char** argv) {
    keep_the_gl_driver_loaded();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
