#pragma once
// Der Hinweis "Hinweis" beim ersten Start.
#include "base/navigation.h"
#include "ui/fenster.h"

namespace ui {
class Etikett;
class Knopf;
} // namespace ui

class TAnfang : public ui::Fenster {
public:
    explicit TAnfang(base::Navigation& navigation);

    void Button1Click();
    void Button2Click();

    ui::Etikett* Label1;
    ui::Etikett* Label2;
    ui::Etikett* Label3;
    ui::Etikett* Label4;
    ui::Etikett* Label5;
    ui::Etikett* Label6;
    ui::Etikett* Label7;
    ui::Knopf* Button1;
    ui::Knopf* Button2;

private:
    base::Navigation& navigation_;
};
