#pragma once
// Liste einer Nummernbox: "n", "n-1", ..., "1".
#include <string>
#include <vector>

namespace fensterlogik {

std::vector<std::string> nummernliste(int n);

} // namespace fensterlogik
