#include "no_accelerators.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace {

using SetNoAccel = void (*)(QWidget*);

// The path under which a library whose file name starts with prefix was
// loaded, or empty. Reads the loader's own list: asking dlopen for a bare
// name, even with RTLD_NOLOAD, first searches every library folder.
std::string LoadedPath(const char* prefix) {
    struct Search {
        const char* prefix;
        std::string path;
    } search{prefix, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            const char* slash = std::strrchr(name, '/');
            const char* file = slash ? slash + 1 : name;
            if (std::strncmp(file, s->prefix, std::strlen(s->prefix)) != 0) return 0;
            s->path = name;
            return 1;
        },
        &search);
    return search.path;
}

// KDE's platform theme brings its accelerator manager in with it; we only
// look for a copy already loaded and never load one ourselves.
SetNoAccel FindSetNoAccel() {
    for (const char* library : {"libKF6WidgetsAddons.so.6", "libKF5WidgetsAddons.so.5"}) {
        const std::string path = LoadedPath(library);
        if (path.empty()) continue;
        if (void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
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
