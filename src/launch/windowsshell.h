#pragma once
// Die Shell unter Windows: ShellExecuteA mit dem Hauptfenster als Besitzer.
#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include "base/shell.h"

namespace launch {

class WindowsShell : public base::Shell {
public:
    explicit WindowsShell(HWND besitzer) : besitzer_(besitzer) {}
    void fuehreAus(const std::string& datei, const std::string& parameter,
                   const std::string& verzeichnis, int anzeige) override
    {
        // Rueckgabewert bewusst verworfen: ein gescheiterter Start zeigt nichts.
        ShellExecuteA(besitzer_, nullptr, datei.c_str(), parameter.c_str(), verzeichnis.c_str(),
                      anzeige);
    }

private:
    HWND besitzer_;
};

} // namespace launch
#endif
