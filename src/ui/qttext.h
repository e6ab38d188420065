#pragma once
// Die Grenze zwischen Windows-1252-Texten der Logik und QString.
#include <QString>
#include <string>
#include <string_view>

namespace ui {

QString zuQt(std::string_view cp1252);
std::string ausQt(const QString& text);

} // namespace ui
