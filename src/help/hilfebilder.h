#pragma once
// Die beiden Bilder des Hilfefensters, im Programm gezeichnet.
#include <QPixmap>

namespace hilfe {

inline constexpr int TitelbildBreite = 313;
inline constexpr int TitelbildHoehe = 41;
inline constexpr int CreditsbildBreite = 185;
inline constexpr int CreditsbildHoehe = 89;

// Das Titelbild ueber den Seiten.
QPixmap zeichneTitelbild();
// Das Bild, das in die Credits gleitet.
QPixmap zeichneCreditsbild();

} // namespace hilfe
