// SPDX-License-Identifier: GPL-3.0-or-later
// Workbooks written from the program's template, read back by xlrd.

#include <gtest/gtest.h>

#include "export/biff_records.h"
#include "export/compound_file.h"
#include "export/sheet_layout.h"
#include "export/tests/export_fixture.h"
#include "export/workbook_template.h"
#include "export/workbook_writer.h"
#include "state/instrument.h"

namespace orv::xls::testing {
namespace {

// Sends sheets through WriteWorkbook and compares what an independent reader finds in the file
// with the cells that went in. Heading and Trace feed BuildSheet, writeAndRead turns the sheet
// into a file on disk and then into JSON, and CellAt picks single cells from that. Other tests
// change a template first, in memory or through EditedTemplate, to see which styles the export
// takes over and which files ReadWorkbookTemplate refuses.
SheetHeading Heading() {
  SheetHeading h;
  h.month = 12;
  h.day = 15;
  h.year = 2026;
  h.start = 95.0;
  h.center = 100.0;
  h.stop = 105.0;
  h.span = "10 MHz";
  h.sweep = "1s";
  h.rbw = "120 kHz";
  h.vbw = "10 kHz";
  h.refIndex = 1;
  return h;
}

SheetTrace Trace(unsigned points, unsigned span, int plotM, std::int8_t mode) {
  SheetTrace t;
  t.in.NbFreq = points;
  t.in.Freq = 100.0;
  t.in.Span = span;
  // Points per MHz: 101 points over 10 MHz give 100 / 10 = 10, and 5001 over 1000 MHz give 5. Zero
  // span has no such ratio and would divide by zero.
  t.in.Pas = span == 0 ? 10 : (points - 1) / span;
  t.in.Pas1 = 1;
  t.in.Pas2 = 10;
  t.in.plotM = plotM;
  t.in.ScanEnCours = mode;
  for (unsigned i = 0; i < points; ++i) {
    t.niv.push_back(-30.0 - 0.37 * (i % 200));
    // Every third memory point is unmeasured, which puts blank cells among the numbers.
    t.nivMem.push_back(i % 3 == 0 ? kNotMeasured : -20.0 - 0.11 * (i % 90));
  }
  return t;
}

class WorkbookTest : public ScratchDir {
 protected:
  nlohmann::json writeAndRead(const WorkbookTemplate& style, const Sheet& sheet) {
    const auto path = dir / "sheet.xls";
    WriteBytes(path, WriteWorkbook(style, sheet));
    return ReadWithXlrd(path);
  }
};

TEST_F(WorkbookTest, TheProgramTemplateStylesEveryPlaceTheExportFills) {
  const WorkbookTemplate t = ReadWorkbookTemplate(ProgramTemplate());
  for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {10, 0}, {10, 1}, {10, 2}, {11, 0}, {11, 1},
                          {11, 2}}) {
    // Above 15 means a cell style of its own; both -1 (no cell) and the default style would fail.
    EXPECT_GT(t.cellXf[row][col], kDefaultCellXf) << row << "," << col;
  }
  EXPECT_EQ(t.colInfos.size(), 3u);
}

TEST_F(WorkbookTest, XlrdReadsTheSameValuesInTheTemplatesStyles) {
  struct Case {
    const char* name;
    SheetTrace trace;
  };
  const std::vector<Case> cases{{"peak, no memory", Trace(101, 10, 0, 2)},
                                {"quasi-peak with memory", Trace(101, 10, 1, 12)},
                                {"largest plan", Trace(5001, 1000, 1, 2)},
                                {"zero span", Trace(500, 0, 0, 2)}};
  const WorkbookTemplate style = ReadWorkbookTemplate(ProgramTemplate());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sheet sheet = BuildSheet(Heading(), c.trace);
    nlohmann::json book = writeAndRead(style, sheet);
    ASSERT_TRUE(book.contains("cells"));
    EXPECT_EQ(book["sheets"], nlohmann::json::array({"ORV7300"}));
    std::size_t read = 0;
    // Blank cells count as read, since they carry a style; the totals agree only if the file has
    // no cell beyond the sheet's.
    for (const auto& cell : book["cells"]) read += cell["kind"] != "empty" ? 1 : 0;
    EXPECT_EQ(read, sheet.cells.size());
    for (const Cell& c : sheet.cells) {
      const nlohmann::json got = CellAt(book, c.row, c.col);
      ASSERT_FALSE(got.is_null()) << c.row << "," << c.col;
      switch (c.kind) {
        case Cell::Kind::Text:
          EXPECT_EQ(got["kind"], "text");
          EXPECT_EQ(got["value"], c.text);
          break;
        case Cell::Kind::Number:
          EXPECT_EQ(got["kind"], "number");
          // Compared exactly: the number record stores a full 8-byte double, so nothing may be
          // lost on the way.
          EXPECT_EQ(got["value"].get<double>(), c.number);
          EXPECT_EQ(got["format"], c.decimals == 3 ? "0.000" : "0.0");
          break;
        case Cell::Kind::Empty:
          EXPECT_EQ(got["kind"], "blank");
          break;
      }
    }
    EXPECT_TRUE(CellAt(book, 10, 0)["bold"].get<bool>());
    // In twentieths of a point, so 12 points; the width below is in 1/256 of a character.
    EXPECT_EQ(CellAt(book, 0, 0)["height"], 240);
    EXPECT_EQ(book["widths"]["0"], 34 * 256);
  }
}

TEST_F(WorkbookTest, SharedStringsRunOnInContinueRecords) {
  // About 30 kB of distinct texts, some only in UTF-16, cut at 8224 bytes.
  Sheet sheet;
  for (int i = 0; i < 400; ++i) {
    Cell c;
    c.row = static_cast<std::uint16_t>(i);
    // The number makes each text distinct, and lengths that change with i let the record limit
    // fall at varied places inside a string. Every seventh text has a character outside Latin-1
    // and needs 16-bit characters.
    c.text = std::string(i % 7 == 0 ? "Ω " : "") + "Mesure " + std::to_string(i) + " " +
             std::string(40 + i % 37, static_cast<char>('a' + i % 26));
    sheet.cells.push_back(c);
  }
  nlohmann::json book = writeAndRead(ReadWorkbookTemplate(ProgramTemplate()), sheet);
  ASSERT_TRUE(book.contains("cells"));
  for (const Cell& c : sheet.cells) EXPECT_EQ(CellAt(book, c.row, 0)["value"], c.text);
}

TEST_F(WorkbookTest, GeneralStylesGetTheDecimalsOtherFormatsAreKept) {
  WorkbookTemplate style = ReadWorkbookTemplate(ProgramTemplate());
  // The operator left the frequency column General and gave levels "0.00".
  set16(style.xfs[static_cast<std::size_t>(style.cellXf[11][0])], 2, 0);
  // Offset 2 of an XF body is its number format: 0 is General, which the writer replaces, and 2 is
  // the built-in "0.00", which it keeps.
  set16(style.xfs[static_cast<std::size_t>(style.cellXf[11][1])], 2, 2);
  nlohmann::json book = writeAndRead(style, BuildSheet(Heading(), Trace(11, 10, 0, 2)));
  EXPECT_EQ(CellAt(book, 11, 0)["format"], "0.000");
  EXPECT_EQ(CellAt(book, 11, 1)["format"], "0.00");
}

TEST_F(WorkbookTest, ATemplateRestyledAndSavedByLibreOfficeGivesItsLook) {
  const auto restyled = std::filesystem::path(ORV_EXPORT_TEST_DATA) / "restyled-by-libreoffice.xl";
  nlohmann::json original = ReadWithXlrd(restyled);
  nlohmann::json book = writeAndRead(ReadWorkbookTemplate(ReadBytes(restyled)),
                                     BuildSheet(Heading(), Trace(21, 10, 1, 2)));
  ASSERT_TRUE(book.contains("cells"));
  EXPECT_EQ(book["sheets"], nlohmann::json::array({"Mesures"}));
  EXPECT_EQ(book["widths"], original["widths"]);
  EXPECT_GT(book["widths"]["0"].get<int>(), 20 * 256);
  for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {10, 0}, {10, 2}, {11, 0}, {11, 1}, {30, 2}}) {
    const nlohmann::json got = CellAt(book, row, col);
    // The template styles twelve rows, so row 30 of the export is compared with row 11, which
    // styles every point.
    const nlohmann::json styled = CellAt(original, std::min(row, 11), col);
    SCOPED_TRACE(::testing::Message() << row << "," << col);
    ASSERT_FALSE(got.is_null());
    EXPECT_EQ(got["font"], styled["font"]);
    EXPECT_EQ(got["height"], styled["height"]);
    EXPECT_EQ(got["bold"], styled["bold"]);
  }
  EXPECT_EQ(CellAt(book, 0, 0)["font"], "DejaVu Serif");
  EXPECT_EQ(CellAt(book, 12, 0)["format"], "0.000");
  EXPECT_EQ(CellAt(book, 12, 1)["format"], "0.0");
  EXPECT_EQ(CellAt(book, 4, 0)["value"], "Span : 10 MHz");
}

// The program template's Workbook stream with `edit` applied to its records.
Bytes EditedTemplate(const std::function<void(RecordWriter&, const RecordView&)>& edit) {
  const Bytes stream = ReadWorkbookStream(ProgramTemplate());
  RecordWriter w;
  RecordReader reader(stream, 0);
  while (auto r = reader.next()) edit(w, *r);
  return WriteCompoundFile(w.bytes());
}

TEST_F(WorkbookTest, RefusesTemplatesItCannotUse) {
  const auto keep = [](RecordWriter& w, const RecordView& r) { w.add(r.type, r.data); };
  struct Case {
    const char* fault;
    Bytes file;
  };
  std::vector<Case> cases;
  // A sound container, but its stream does not open with a BOF record.
  cases.push_back({"not a workbook", WriteCompoundFile(Bytes(5000, 0x20))});
  cases.push_back({"password protected", EditedTemplate([&](RecordWriter& w, const RecordView& r) {
                     keep(w, r);
                     // Goes right behind the first BOF; the record type alone is enough to refuse
                     // the file, whatever its body.
                     if (r.offset == 0) w.add(kFilePass, Bytes(6, 0));
                   })});
  int xfs = 0;
  cases.push_back({"standard styles missing", EditedTemplate([&](RecordWriter& w, const RecordView& r) {
                     // The || lets only XF records be counted. Ten are kept, so index 15, the
                     // default cell style, is missing.
                     if (r.type != kXf || ++xfs <= 10) keep(w, r);
                   })});
  cases.push_back({"style names a missing font", EditedTemplate([&](RecordWriter& w, const RecordView& r) {
                     if (r.type != kXf) return keep(w, r);
                     Bytes xf(r.data.begin(), r.data.end());
                     // Offset 0 is the font index; 40 lies beyond the template's fonts.
                     set16(xf, 0, 40);
                     w.add(kXf, xf);
                   })});
  cases.push_back({"no worksheet", EditedTemplate([&](RecordWriter& w, const RecordView& r) {
                     if (r.type != kBoundSheet) keep(w, r);
                   })});
  for (const Case& c : cases) {
    EXPECT_THROW(ReadWorkbookTemplate(c.file), WorkbookError) << c.fault;
  }
}

}  // namespace
}  // namespace orv::xls::testing
