// SPDX-License-Identifier: GPL-3.0-or-later
// No text the operator sees is left in one language. The check walks the
// real sources of texts: every label, title, ring entry, fixed text and menu
// text of the panel resource file, and every per-language table written in
// the program's sources (any `TexteLangue` under src/, wherever a feature
// keeps it, so a new table is checked without being listed anywhere).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/uir/resource_file.h"
#include "texts/relabel.h"

namespace orv::language {
namespace {

namespace fs = std::filesystem;

// Checks translations from both ends. The panel resource file is flattened into a list of texts,
// which is compared with the relabel lists in both directions: each text needs a translation, and
// each relabel entry needs a text. Separately, the source tree is scanned as plain text for
// language tables, and a small reader extracts their string literals to count and compare them.
// Both checks share one rule for texts that may stay the same in all languages, and the last test
// tries the reader and that rule on known samples.
std::string withoutAccelerator(std::string_view label) {
  std::string out(label);
  // The search resumes where the pair was removed, as the rest has moved down: "dB__µV" becomes
  // "dBµV".
  for (auto at = out.find("__"); at != std::string::npos; at = out.find("__", at)) out.erase(at, 2);
  return out;
}

// A text with no word in it reads the same in every language: numbers,
// units, signs, and the names of the product, the formats and the languages.
bool readsTheSameInEveryLanguage(std::string_view label) {
  static const std::set<std::string, std::less<>> kSameEverywhere{
      "MHz", "kHz",     "Hz",    "dB",   "dBm",      "dBµV",    "ms",      "s",       "div",
      "OK",  "ORV7300", "EXCEL", "SCPI", "Français", "English", "Deutsch", "Español", "Italiano"};
  std::istringstream words(withoutAccelerator(label));
  for (std::string word; words >> word;) {
    // The whole word is tried before stripping because a listed name may hold digits: "ORV7300"
    // would be cut to "ORV", which is not in the set.
    if (kSameEverywhere.count(word) != 0) continue;
    std::string stripped;
    // Takes digits and signs out of the word, so "(MHz)" is judged as "MHz" and "-20" becomes
    // empty, which passes.
    for (char ch : word)
      if (std::string_view("0123456789+-./%()").find(ch) == std::string_view::npos) stripped += ch;
    if (!stripped.empty() && kSameEverywhere.count(stripped) == 0) return false;
  }
  return true;
}

struct Found {
  const ui::Libelle* libelle = nullptr;
  bool fromLanguageTables = false;
};

// Returns every match instead of the first, so the caller can tell a missing translation (none)
// from a text targeted twice (two or more). The value must match too; it stays 0 for anything but
// ring entries.
template <std::size_t A, std::size_t B>
std::vector<Found> targetsNamed(const std::array<ui::Libelle, A>& tables,
                                const std::array<ui::Libelle, B>& panelFile, ui::Cible cible,
                                std::string_view constante, int valeur = 0) {
  std::vector<Found> found;
  for (const auto& l : tables)
    if (l.cible == cible && l.constante == constante && l.valeur == valeur)
      found.push_back({&l, true});
  for (const auto& l : panelFile)
    if (l.cible == cible && l.constante == constante && l.valeur == valeur)
      found.push_back({&l, false});
  return found;
}

void expectFiveTexts(const ui::TexteLangue& table, std::string_view where) {
  for (int langue = 0; langue < ui::nbLangues; ++langue)
    EXPECT_FALSE(ui::text(table, langue).empty()) << where << ", language " << langue;
}

// One operator-visible text of the panel file and what must translate it.
struct FileText {
  ui::Cible cible;
  std::string constante;
  std::string text;
  int valeur = 0;
  bool menu = false;
};

// Empty texts are listed as well: a relabel entry may target a control whose text in the file is
// empty, and the reverse check must still find it. Callers that want only visible texts skip the
// empty ones.
std::vector<FileText> textsOf(const uir::ResourceFile& file) {
  std::vector<FileText> texts;
  for (const auto& [resource, panel] : file.panels) {
    texts.push_back({ui::Cible::TitrePanneau, panel.constName, panel.title});
    for (const auto& [id, c] : panel.controls) {
      texts.push_back({ui::Cible::LabelControle, c.constName, c.label});
      // Only a text message shows its value as fixed wording; a string held by another kind of
      // control is not collected here.
      if (c.kind == uir::CtrlKind::TextMessage)
        if (const auto* s = std::get_if<std::string>(&c.value))
          texts.push_back({ui::Cible::TexteFixe, c.constName, *s});
      // Ring entries are told apart by integer value, the same key the relabelling uses, so
      // entries with other value types are left out.
      for (const auto& e : c.entries)
        if (const auto* v = std::get_if<int>(&e.value))
          texts.push_back({ui::Cible::EntreeAnneau, c.constName, e.label, *v});
    }
  }
  for (const auto& [resource, bar] : file.menuBars) {
    // An explicit stack replaces recursion. The pointers stay valid because the resource file is
    // not modified during the walk; the order in which nodes come out does not matter to the
    // tests.
    std::vector<const uir::MenuNode*> open;
    for (const auto& m : bar.menus) open.push_back(&m);
    while (!open.empty()) {
      const uir::MenuNode* node = open.back();
      open.pop_back();
      for (const auto& child : node->children) open.push_back(&child);
      if (node->kind == uir::MenuNode::Kind::Separator) continue;
      texts.push_back(
          {node->kind == uir::MenuNode::Kind::Menu ? ui::Cible::NomMenu : ui::Cible::NomItem,
           node->constName, node->label, 0, true});
    }
  }
  return texts;
}

// A read error is recorded as a test failure and an empty file is returned, so the caller goes on
// without dereferencing a missing result.
uir::ResourceFile panelFile() {
  auto read = uir::ReadResourceFile(fs::path(ORV_SOURCE_DIR) / "resources/orv7300.uir", nullptr);
  if (auto* error = std::get_if<uir::ResourceError>(&read)) ADD_FAILURE() << error->message;
  auto* file = std::get_if<uir::ResourceFile>(&read);
  return file ? std::move(*file) : uir::ResourceFile{};
}

TEST(EveryTextTranslated, EachPanelFileTextHasOneTranslationInEveryLanguage) {
  // The temporary resource file is gone after this line; the list can be used because each entry
  // holds its own copies of the strings.
  const std::vector<FileText> texts = textsOf(panelFile());
  // Without a floor, an empty or barely read file would pass the loop below with nothing checked.
  ASSERT_GT(texts.size(), 100u);
  for (const FileText& t : texts) {
    if (t.text.empty()) continue;
    const auto found =
        t.menu ? targetsNamed(ui::libellesMenu, ui::libellesMenuFichier, t.cible, t.constante)
               : targetsNamed(ui::libellesPanneaux, ui::libellesPanneauxFichier, t.cible,
                              t.constante, t.valeur);
    const std::string where = t.constante + " \"" + t.text + "\"";
    if (found.empty()) {
      EXPECT_TRUE(readsTheSameInEveryLanguage(t.text))
          << where << " has no translation: add it to texts/panel_file_texts.h and "
          << "texts/relabel.h";
      continue;
    }
    // A language table keeps its text: the panel file's list never targets it again.
    EXPECT_EQ(found.size(), 1u) << where << " is relabelled twice";
    expectFiveTexts(*found.front().libelle->table, where);
  }
}

// The reverse direction. At run time a relabel entry whose name or ring value is not found is
// silently skipped, so a renamed constant would go unnoticed without this test.
TEST(EveryTextTranslated, EveryRelabelTargetIsInThePanelFile) {
  const std::vector<FileText> texts = textsOf(panelFile());
  const auto inFile = [&](const ui::Libelle& l, bool menu) {
    return std::any_of(texts.begin(), texts.end(), [&](const FileText& t) {
      return t.menu == menu && t.cible == l.cible && t.constante == l.constante &&
             t.valeur == l.valeur;
    });
  };
  const auto check = [&](std::span<const ui::Libelle> list, bool menu) {
    for (const auto& l : list) EXPECT_TRUE(inFile(l, menu)) << l.constante << " " << l.valeur;
  };
  check(ui::libellesMenu, true);
  check(ui::libellesMenuFichier, true);
  check(ui::libellesPanneaux, false);
  check(ui::libellesPanneauxFichier, false);
}

// ---- Tables in the sources -------------------------------------------------

struct SourceTable {
  std::string where;  // file:line
  std::vector<std::string> texts;
  std::string fault;  // what could not be read, if anything
};

// Reads the braced list after a `TexteLangue` declaration: string literals
// (adjacent ones joined), commas and comments.
SourceTable readTable(std::string_view src, std::size_t at, std::string where) {
  SourceTable table{std::move(where), {}, {}};
  bool open = false;  // a literal has started the current text
  while (at < src.size()) {
    const char ch = src[at];
    if (std::isspace(static_cast<unsigned char>(ch))) {
      ++at;
    } else if (src.substr(at, 2) == "//") {
      // With no newline left this becomes npos, which ends the loop and reports the table as
      // unterminated.
      at = src.find('\n', at);
    } else if (ch == '"') {
      std::string text;
      for (++at; at < src.size() && src[at] != '"'; ++at) {
        // The backslash and the character after it are copied together, so an escaped quote does
        // not end the literal. Escapes are kept as written, not decoded, which is enough for
        // comparing texts.
        if (src[at] == '\\') text += src[at++];
        text += src[at];
      }
      ++at;
      if (open)
        table.texts.back() += text;
      else
        table.texts.push_back(text);
      open = true;
    } else if (ch == ',') {
      // A comma only closes the current text and adds none, so a trailing comma does not count as
      // a sixth text.
      open = false;
      ++at;
    } else if (ch == '}') {
      return table;
    } else {
      table.fault = "not a list of string literals";
      return table;
    }
  }
  table.fault = "unterminated";
  return table;
}

std::vector<SourceTable> tablesInSources() {
  std::vector<SourceTable> tables;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORV_SOURCE_DIR) / "src")) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
      continue;
    // Test sources are left out, as their sample tables may be incomplete on purpose.
    if (path.string().find("/tests/") != std::string::npos) continue;
    std::ifstream in(path);
    const std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::string_view kType = "TexteLangue";
    for (auto at = src.find(kType); at != std::string::npos; at = src.find(kType, at + 1)) {
      std::size_t next = at + kType.size();
      // A letter, digit or underscore right after the match means a longer identifier, not this
      // type.
      if (next < src.size() &&
          (std::isalnum(static_cast<unsigned char>(src[next])) || src[next] == '_'))
        continue;
      // Steps over a variable name and spaces only. A declaration with the name directly followed
      // by a brace arrives at '{', while a reference or pointer stops at its sign and is passed
      // over below.
      while (next < src.size() && (std::isalnum(static_cast<unsigned char>(src[next])) ||
                                   src[next] == '_' || src[next] == ' '))
        ++next;
      if (next >= src.size() || src[next] != '{') continue;  // a use of the type, not a table
      const auto line = std::count(src.begin(), src.begin() + static_cast<long>(at), '\n') + 1;
      const std::string where =
          fs::relative(path, ORV_SOURCE_DIR).string() + ":" + std::to_string(line);
      tables.push_back(readTable(src, next + 1, where));
    }
  }
  return tables;
}

TEST(EveryTextTranslated, EveryTableInTheSourcesHasFiveTexts) {
  const std::vector<SourceTable> tables = tablesInSources();
  ASSERT_GT(tables.size(), 100u);
  for (const SourceTable& t : tables) {
    SCOPED_TRACE(t.where);
    EXPECT_TRUE(t.fault.empty()) << t.fault;
    // Fatal, because the code below indexes texts[1]; it ends the whole test, so tables after the
    // first one with a wrong count are not looked at in that run.
    ASSERT_EQ(t.texts.size(), static_cast<std::size_t>(ui::nbLangues));
    const bool sameInAll = std::all_of(t.texts.begin(), t.texts.end(),
                                       [&](const std::string& s) { return s == t.texts[1]; });
    for (const std::string& s : t.texts) {
      EXPECT_FALSE(s.empty()) << "a language has no text";
    }
    // A text copied unchanged into every language is a translation not made.
    if (sameInAll && !t.texts[1].empty()) {
      EXPECT_TRUE(readsTheSameInEveryLanguage(t.texts[1]))
          << "\"" << t.texts[1] << "\" is the same in every language";
    }
  }
}

// The check itself: a table with a missing or copied text is caught.
TEST(EveryTextTranslated, TheSourceReaderCatchesMissingAndCopiedTexts) {
  struct Case {
    std::string_view src;
    std::size_t texts;
    bool fault;
  };
  // The first sample gives five texts because "b" and "c" have no comma between them and join into
  // "bc". Four texts are no fault for the reader; only the count gives them away. The bare word in
  // the third stops reading after two texts.
  const Case cases[] = {
      {R"({"a", "b" "c", // note
          "d", "e", "f"})",
       5, false},
      {R"({"a", "b", "c", "d"})", 4, false},
      {R"({"a", "b", text, "d", "e"})", 2, true},
      {R"({"a", "\"b\"", "c", "d", "e"})", 5, false},
  };
  for (const Case& c : cases) {
    // Position 1 skips the sample's opening brace, as the source scan does.
    const SourceTable t = readTable(c.src, 1, "case");
    EXPECT_EQ(t.texts.size(), c.texts) << c.src;
    EXPECT_EQ(!t.fault.empty(), c.fault) << c.src;
  }
  EXPECT_FALSE(readsTheSameInEveryLanguage("Zero span"));
  // "(MHz)" alone would pass once its brackets are stripped; "Cursor" makes the text need a
  // translation.
  EXPECT_FALSE(readsTheSameInEveryLanguage("Cursor (MHz)"));
  EXPECT_TRUE(readsTheSameInEveryLanguage("__5 dB / div ..."));
  EXPECT_TRUE(readsTheSameInEveryLanguage("dB__µV"));
  EXPECT_TRUE(readsTheSameInEveryLanguage("-20 dB"));
}

}  // namespace
}  // namespace orv::language
