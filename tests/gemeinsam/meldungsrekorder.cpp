/*
 * Stands in for the message display and turns CP1252 texts into UTF-8, so tests can compare them
 * with their own literals.
 */
#include "gemeinsam/meldungsrekorder.h"

#include <gtest/gtest.h>

#include "base/texte.h"

Meldungsrekorder::Meldungsrekorder()
{
    base::setzeMeldungsanzeige(this);
}

Meldungsrekorder::~Meldungsrekorder()
{
    base::setzeMeldungsanzeige(nullptr);
    for (const auto& text : texte_)
        ADD_FAILURE() << "unerwartete Meldung: " << text;
}

void Meldungsrekorder::meldung(const std::string& text)
{
    // Stored before the callback runs, so the callback can already fetch it with nimm.
    texte_.push_back(base::utf8AusCp1252(text));
    if (waehrendMeldung)
        waehrendMeldung(texte_.back());
}

void Meldungsrekorder::fehler(const std::string& text)
{
    texte_.push_back("Fehler: " + base::utf8AusCp1252(text));
    if (waehrendMeldung)
        waehrendMeldung(texte_.back());
}

std::vector<std::string> Meldungsrekorder::nimm()
{
    return std::exchange(texte_, {});
}
