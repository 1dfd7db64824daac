// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "texts/dialog_texts.h"
#include "texts/error_texts.h"
#include "texts/file_texts.h"
#include "texts/fixed_texts.h"
#include "texts/latin1.h"
#include "texts/menu_texts.h"
#include "texts/panel_texts.h"
#include "texts/relabel.h"

namespace ui {
namespace {

// Checks the language tables and the lists that tie them to menus and panels. The tests look
// entries up by resource constant with findLabel, read them through text() and compare them with
// literal strings, or walk perLanguageTables to check every listed table for gaps and for
// characters that files cannot hold. A new table is covered by those walks only once it is added
// to that list. The numbers here are positions within a table; Italian, the fifth, has no constant
// and is reached by the loops up to nbLangues.
constexpr int francais = 0, anglais = 1, allemand = 2, espagnol = 3;

// Pairs a table with its name so that a failing loop can say which table it was in; the pointer
// refers to a constant that outlives the tests.
struct NamedTable {
  std::string_view name;
  const TexteLangue* table;
};

// Every per-language table apart from `cmdOui` and `erreur`.
const std::vector<NamedTable> perLanguageTables{
    {"trace_incomplete", &trace_incomplete},
    {"barre_fichier", &barre_fichier},
    {"barre_options", &barre_options},
    {"item_ouvrirS", &item_ouvrirS},
    {"item_enregistS", &item_enregistS},
    {"item_ouvrirC", &item_ouvrirC},
    {"item_enregistC", &item_enregistC},
    {"item_defaut", &item_defaut},
    {"item_imprimer", &item_imprimer},
    {"item_quitter", &item_quitter},
    {"item_detect", &item_detect},
    {"item_unit", &item_unit},
    {"item_echelle", &item_echelle},
    {"item_demod", &item_demod},
    {"item_moy", &item_moy},
    {"item_aucun", &item_aucun},
    {"item_precedent", &item_precedent},
    {"item_suivant", &item_suivant},
    {"item_Mem", &item_Mem},
    {"item_Ref", &item_Ref},
    {"item_SpanMRef", &item_SpanMRef},
    {"item_couleur", &item_couleur},
    {"item_excel", &item_excel},
    {"item_langue", &item_langue},
    {"item_demarrage", &item_demarrage},
    {"item_dernier", &item_dernier},
    {"item_enregist2", &item_enregist2},
    {"item_aide", &item_aide},
    {"item_aproposd", &item_aproposd},
    {"titreRef", &titreRef},
    {"NiveauMax", &NiveauMax},
    {"NbPeak", &NbPeak},
    {"configuration", &configuration},
    {"parcour", &parcour},
    {"travail", &travail},
    {"lancer", &lancer},
    {"exporter", &exporter},
    {"quitter", &quitter},
    {"nom_feuil", &nom_feuil},
    {"message", &message},
    {"ouvrir_feuille", &ouvrir_feuille},
    {"confir1", &confir1},
    {"confir2", &confir2},
    {"ouvrir", &ouvrir},
    {"enregist", &enregist},
    {"titre_feuille", &titre_feuille},
    {"messag_ecras", &messag_ecras},
    {"messag_pret", &messag_pret},
    {"messag_fin", &messag_fin},
    {"titre_erreur", &titre_erreur},
    {"codeLangue", &codeLangue},
};

// Returns the first entry with this name, as a reference into the list itself. The name must be in
// the list. Names can repeat in a list that also holds ring entries, as MAIN_SPAN does in
// libellesPanneauxFichier, so there a name alone does not pick out one entry.
template <std::size_t N>
const Libelle& findLabel(const std::array<Libelle, N>& list, std::string_view constante) {
  const auto found = std::find_if(list.begin(), list.end(),
                                  [&](const Libelle& l) { return l.constante == constante; });
  EXPECT_NE(found, list.end()) << constante;
  return *found;
}

// The letter a doubled underscore marks as the keyboard accelerator.
char accelerator(std::string_view label) {
  // For "Sp__an öffnen ..." the mark is at 2 and the result is label[4], 'a'.
  const auto at = label.find("__");
  // The npos test has to come first: npos + 2 wraps round to 1 and would pass the length test. A
  // label with no mark, or with nothing after it, gives '\0'.
  return at == std::string_view::npos || at + 2 >= label.size() ? '\0' : label[at + 2];
}

struct MenuCase {
  std::string_view constante;
  int langue;
  std::string_view expected;
};

TEST(ChangementLangue, MenuItemsReadTheLanguageTexts) {
  // The repeated texts are deliberate cases: the span and sweep steps share item_precedent and
  // item_suivant, and both default entries share item_defaut, so each constant must still lead to
  // the right table.
  const MenuCase cases[] = {
      {"MAINMENU_FILE_OPENSPAN", allemand, "Sp__an öffnen ..."},
      {"MAINMENU_SETUP_SPANBACK", allemand, "Zurück"},
      {"MAINMENU_SETUP_SWEEPBACK", allemand, "Zurück"},
      {"MAINMENU_SETUP_SPANNEXT", allemand, "Vor"},
      {"MAINMENU_SETUP_SWEEPNEXT", allemand, "Vor"},
      {"MAINMENU_FILE", anglais, "__File"},
      {"MAINMENU_FILE_DEFAULT", francais, "__Configuration par défaut"},
      {"MAINMENU_OPTIONS_STARTDEFAULT", francais, "__Configuration par défaut"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(*findLabel(libellesMenu, c.constante).table, c.langue), c.expected)
        << c.constante;
  }
  // Checks the accelerator as well as the text, since the marked letter differs between languages.
  EXPECT_EQ(accelerator(text(*findLabel(libellesMenu, "MAINMENU_FILE_OPENSPAN").table, allemand)),
            'a');
}

TEST(ChangementLangue, RelabelsBothMenusFirstThenEachItemOnce) {
  EXPECT_EQ(libellesMenu[0].constante, "MAINMENU_FILE");
  EXPECT_EQ(libellesMenu[1].constante, "MAINMENU_OPTIONS");
  std::set<std::string_view> seen;
  // The order matters because the list is applied from the front. Another menu name added to this
  // list would need the bound of 2 raised.
  for (std::size_t i = 0; i < libellesMenu.size(); ++i) {
    const auto& l = libellesMenu[i];
    EXPECT_EQ(l.cible, i < 2 ? Cible::NomMenu : Cible::NomItem) << l.constante;
    EXPECT_TRUE(l.constante.starts_with("MAINMENU_")) << l.constante;
    // insert() reports false in second for a name already seen. Only the constants must be unique;
    // two items may point at the same table.
    EXPECT_TRUE(seen.insert(l.constante).second) << "relabelled twice: " << l.constante;
  }
}

struct PanelCase {
  std::string_view constante;
  Cible cible;
  int langue;
  std::string_view expected;
};

// The kind of target is compared too, since a title listed as a control label would still read the
// right text.
TEST(PanelLabels, TitlesAndLabelsReadTheLanguageTexts) {
  const PanelCase cases[] = {
      {"SCALEREF", Cible::TitrePanneau, anglais, "Scale reference"},
      {"COLORS", Cible::TitrePanneau, anglais, "Setup"},
      {"EXPORT_QUIT", Cible::LabelControle, allemand, "Benden"},
      {"EXPORT_RUN", Cible::LabelControle, francais, "__Lancer"},
  };
  for (const auto& c : cases) {
    const auto& l = findLabel(libellesPanneaux, c.constante);
    EXPECT_EQ(l.cible, c.cible) << c.constante;
    EXPECT_EQ(text(*l.table, c.langue), c.expected) << c.constante;
  }
}

TEST(LanguageTables, EveryTableHasFiveTexts) {
  // Reads through text() with numbers from 0 to nbLangues - 1, so the fallback to English for an
  // invalid number cannot hide a gap.
  for (const auto& [name, table] : perLanguageTables) {
    for (int langue = 0; langue < nbLangues; ++langue) {
      EXPECT_FALSE(text(*table, langue).empty()) << name << " langue " << langue;
    }
  }
  // erreur is an array of tables, one per message, so it is walked by row; cmdOui is a flat list
  // of words and needs no language loop.
  for (std::size_t row = 0; row < erreur.size(); ++row) {
    for (int langue = 0; langue < nbLangues; ++langue) {
      EXPECT_FALSE(text(erreur[row], langue).empty())
          << "erreur row " << row << " langue " << langue;
    }
  }
  for (const auto word : cmdOui) EXPECT_FALSE(word.empty());
}

TEST(LanguageTables, EveryTextCanBeWrittenToAFile) {
  // Holds views of the constants, not copies, gathered from tables of different shapes so that one
  // loop can check them all.
  std::vector<std::string_view> all;
  for (const auto& named : perLanguageTables)
    all.insert(all.end(), named.table->begin(), named.table->end());
  for (const auto& row : erreur) all.insert(all.end(), row.begin(), row.end());
  all.insert(all.end(), cmdOui.begin(), cmdOui.end());
  all.insert(all.end(), UnitdB.begin(), UnitdB.end());
  for (const auto t : all) {
    // latin1FromUtf8 puts '?' in place of a character outside Latin-1, so such a text comes back
    // changed: "5 €" would return as "5 ?".
    EXPECT_EQ(utf8FromFileText(latin1FromUtf8(t)), t) << "not Latin-1: " << t;
  }
}

TEST(ConfirmationButtons, PositiveAndNegativeWordsPerLanguage) {
  EXPECT_EQ(motOui(espagnol), "Si");
  EXPECT_EQ(motNon(espagnol), "No");
  EXPECT_EQ(motOui(anglais), "Yes");
  EXPECT_EQ(motNon(anglais), "No");
  EXPECT_EQ(motOui(francais), "Oui");
  EXPECT_EQ(motNon(allemand), "Nein");
}

TEST(ErrorMessages, NoBridgeMessageInFrench) {
  EXPECT_EQ(messageErreur(ErreurConnexionUsb, francais),
            "Problème de connexion. Verifier le branchement du cable USB et/ou l'installation "
            "du driver de l'appareil.");
  EXPECT_EQ(text(titre_erreur, francais), "Erreur");
}

TEST(Langue, OutOfRangeFallsBackToEnglish) {
  // Takes the values just outside both ends, -1 and nbLangues, then the extremes of int. Each
  // lookup is called with the raw number, so each has to do the fallback itself.
  for (const int langue : {-1, nbLangues, 99, INT_MIN, INT_MAX}) {
    EXPECT_EQ(langueValide(langue), anglais) << langue;
    EXPECT_EQ(text(item_quitter, langue), "__Exit") << langue;
    EXPECT_EQ(motOui(langue), "Yes") << langue;
    EXPECT_EQ(motNon(langue), "No") << langue;
    EXPECT_EQ(messageErreur(ErreurFichierIni, langue), "File ORV7300.INI not found") << langue;
  }
  // The other half of the rule: a valid number must come back unchanged, not merely as some valid
  // one.
  for (int langue = 0; langue < nbLangues; ++langue) EXPECT_EQ(langueValide(langue), langue);
}

}  // namespace
}  // namespace ui
