#include "no_accelerators.h"

#include <dlfcn.h>

#include <initializer_list>

namespace {

using SetNoAccel = void (*)(QWidget*);

// KDE's platform theme brings its accelerator manager in with it; we only
// look for a copy already loaded and never load one ourselves.
SetNoAccel FindSetNoAccel() {
    for (const char* library : {"libKF6WidgetsAddons.so.6", "libKF5WidgetsAddons.so.5"}) {
        if (void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD)) {
            // KAcceleratorManager::setNoAccel(QWidget*)
            void* symbol = dlsym(handle, "_ZN19KAcceleratorManager10setNoAccelEP7QWidget");
            dlclose(handle);
            if (symbol) return reinterpret_cast<SetNoAccel>(symbol);
        }
    }
    return nullptr;
}

}  // namespace

void DisableAutomaticAccelerators(QWidget* widget) {
    static const SetNoAccel setNoAccel = FindSetNoAccel();
    if (setNoAccel) setNoAccel(widget);
}
