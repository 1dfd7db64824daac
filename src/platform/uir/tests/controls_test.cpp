// SPDX-License-Identifier: GPL-3.0-or-later
// Control values typed by the control, ring entries and attributes.

#include "uir_constants.h"
#include "uir_fixture.h"

namespace uir::testing {
namespace {

class Controls : public UirTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so each one starts with a freshly loaded
  // panel. The base class is constructed first, which makes ui usable in this initialiser.
  int main = Load(MAIN);
};

TEST_F(Controls, RingIndexValueAndLabelAgree) {
  struct Case {
    int index;
    int value;
    const char* label;
  };
  // The cases have indexes that differ from their values, such as index 7 with value 5, so a
  // mix-up of the two would show. Each one goes from index to value and label, then back from
  // value to index.
  for (const Case c : {Case{0, 1000, "1000 MHz"}, Case{7, 5, "5 MHz"}, Case{10, 0, "Zero span"}}) {
    ASSERT_EQ(ui.SetCtrlIndex(main, MAIN_SPAN, c.index), 0);
    int value = -1, index = -1;
    std::string label;
    ui.GetCtrlVal(main, MAIN_SPAN, value);
    ui.GetLabelFromIndex(main, MAIN_SPAN, c.index, label);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(label, c.label);
    ASSERT_EQ(ui.SetCtrlVal(main, MAIN_SPAN, c.value), 0);
    ui.GetCtrlIndex(main, MAIN_SPAN, index);
    EXPECT_EQ(index, c.index);
  }
  // 3 would be a valid index but is the value of no entry, which shows that SetCtrlVal searches by
  // value.
  EXPECT_EQ(ui.SetCtrlVal(main, MAIN_SPAN, 3), UIE_VALUE_NOT_IN_LIST);
  // With 11 entries the last index is 10, so 11 is the first one out of range.
  EXPECT_EQ(ui.SetCtrlIndex(main, MAIN_SPAN, 11), UIE_BAD_INDEX);
  int count = 0;
  ui.GetNumListItems(main, MAIN_SPAN, count);
  EXPECT_EQ(count, 11);
}

TEST_F(Controls, ReplacedRingEntryKeepsItsPlaceAndTheShownValue) {
  ASSERT_EQ(ui.SetCtrlIndex(main, MAIN_SPAN, 10), 0);
  // The replacement keeps the value 0 of the entry being shown, so only the label may change;
  // index, value and count must come out as before.
  ASSERT_EQ(ui.ReplaceListItem(main, MAIN_SPAN, 10, "Span nul", 0), 0);
  std::string label;
  int index = -1, value = -1, count = 0;
  ui.GetLabelFromIndex(main, MAIN_SPAN, 10, label);
  ui.GetCtrlIndex(main, MAIN_SPAN, index);
  ui.GetCtrlVal(main, MAIN_SPAN, value);
  ui.GetNumListItems(main, MAIN_SPAN, count);
  EXPECT_EQ(label, "Span nul");
  EXPECT_EQ(index, 10);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(count, 11);
  // Three separate refusals: an index one past the end, a text value in a ring of integers, and a
  // control that is not a ring.
  EXPECT_EQ(ui.ReplaceListItem(main, MAIN_SPAN, 11, "x", 0), UIE_BAD_INDEX);
  EXPECT_EQ(ui.ReplaceListItem(main, MAIN_SPAN, 0, "x", "text"), UIE_BAD_VALUE_TYPE);
  EXPECT_EQ(ui.ReplaceListItem(main, MAIN_START, 0, "x", 0), UIE_BAD_CONTROL);
}

TEST_F(Controls, ValuesAreTypedByTheControl) {
  // A double control takes ints; an int control rounds doubles; text only
  // goes to text controls.
  ui.SetCtrlAttribute(main, MAIN_CENTER, CtrlAttr::MinValue, 0.0);
  // The limits are set to 0 and 1000 first so that 433 lies inside them; otherwise coercion could
  // alter the number and hide what is being tested.
  ui.SetCtrlAttribute(main, MAIN_CENTER, CtrlAttr::MaxValue, 1000.0);
  EXPECT_EQ(ui.SetCtrlVal(main, MAIN_CENTER, 433), 0);
  double centre = 0;
  ui.GetCtrlVal(main, MAIN_CENTER, centre);
  EXPECT_EQ(centre, 433.0);
  // Text is refused even when it spells a number; nothing is parsed.
  EXPECT_EQ(ui.SetCtrlVal(main, MAIN_CENTER, "433"), UIE_BAD_VALUE_TYPE);
  int asInt = 0;
  // Reading is stricter than writing: the control took the integer 433 above, but its double is
  // not handed out through an int.
  EXPECT_EQ(ui.GetCtrlVal(main, MAIN_CENTER, asInt), UIE_BAD_VALUE_TYPE);

  EXPECT_EQ(ui.SetCtrlVal(main, MAIN_AVG, "AVG-8"), 0);
  std::string text;
  ui.GetCtrlVal(main, MAIN_AVG, text);
  EXPECT_EQ(text, "AVG-8");
  EXPECT_EQ(ui.SetCtrlVal(main, MAIN_AVG, 8), UIE_BAD_VALUE_TYPE);
  // A graph holds no value to set, which counts as a wrong type, whereas an unknown control or
  // panel below is reported as such.
  EXPECT_EQ(ui.SetCtrlVal(main, MAIN_GRAPH, 1), UIE_BAD_VALUE_TYPE);
  EXPECT_EQ(ui.SetCtrlVal(main, 99, 1), UIE_BAD_CONTROL);
  EXPECT_EQ(ui.SetCtrlVal(999, MAIN_AVG, "x"), UIE_BAD_PANEL);
}

TEST_F(Controls, RawAttributeNumbersReachTheirAttributes) {
  // Attributes are written by raw number here and read back by enumerator below, so a number
  // mapped to the wrong attribute shows as a wrong or unchanged value.
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_GRAPH, ATTR_RAW_XDIVISIONS, 10), 0);
  ASSERT_EQ(ui.SetPanelAttribute(main, ATTR_RAW_SIZABLE, 1), 0);
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_MEMOFFSET, ATTR_RAW_DRAG_LIMIT, 578), 0);
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_MEMOFFSET, ATTR_RAW_COLOR, 0x123456), 0);
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_CURSOR1TRACE, ATTR_RAW_OFF_COLOR, 0xFF0000), 0);
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_CURSOR1TRACE, ATTR_RAW_ON_COLOR, 0x0000FF), 0);
  int divisions = 0, sizable = 0, limit = 0, color = 0, off = 0, on = 0;
  ui.GetCtrlAttribute(main, MAIN_GRAPH, CtrlAttr::XDivisions, divisions);
  ui.GetPanelAttribute(main, PanelAttr::Sizable, sizable);
  ui.GetCtrlAttribute(main, MAIN_MEMOFFSET, CtrlAttr::DragLimit, limit);
  ui.GetCtrlAttribute(main, MAIN_MEMOFFSET, CtrlAttr::Color, color);
  ui.GetCtrlAttribute(main, MAIN_CURSOR1TRACE, CtrlAttr::OffColor, off);
  ui.GetCtrlAttribute(main, MAIN_CURSOR1TRACE, CtrlAttr::OnColor, on);
  EXPECT_EQ(divisions, 10);
  EXPECT_EQ(sizable, 1);
  EXPECT_EQ(limit, 578);
  EXPECT_EQ(color, 0x123456);
  EXPECT_EQ(off, 0xFF0000);
  EXPECT_EQ(on, 0x0000FF);
  // Two ways to fail with one status: a number that maps to no attribute, and a known attribute on
  // a kind of control that lacks it.
  EXPECT_EQ(ui.SetCtrlAttribute(main, MAIN_GRAPH, 4242, 1), UIE_BAD_ATTRIBUTE);
  EXPECT_EQ(ui.SetCtrlAttribute(main, MAIN_AVG, ATTR_RAW_XDIVISIONS, 10), UIE_BAD_ATTRIBUTE);
}

TEST_F(Controls, LimitsTravelInTheControlsType) {
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_START, CtrlAttr::MaxValue, 990.0), 0);
  double max = 0;
  ui.GetCtrlAttribute(main, MAIN_START, CtrlAttr::MaxValue, max);
  EXPECT_EQ(max, 990.0);
  const int peaks = Load(PEAKS);
  int countMax = 0;
  // The out argument's type has to suit the control: the double control above gives its limit as a
  // double, this integer control as an int.
  ui.GetCtrlAttribute(peaks, PEAKS_COUNT, CtrlAttr::MaxValue, countMax);
  EXPECT_EQ(countMax, 10);
  // The operator's entry is kept within the limits.
  ASSERT_EQ(ui.OperatorSetValue(peaks, PEAKS_COUNT, 25), 0);
  int count = 0;
  ui.GetCtrlVal(peaks, PEAKS_COUNT, count);
  // Exceeding a limit is not an error: the entry of 25 returned 0 and was stored as the maximum,
  // 10.
  EXPECT_EQ(count, 10);
}

// The program's values take the nearest limit too, in the control's type.
TEST_F(Controls, ProgramValuesAreCoercedToTheLimits) {
  // The limits come before the values because SetCtrlVal coerces against those in force when it is
  // called.
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_CENTER, CtrlAttr::MaxValue, 950.0), 0);
  ASSERT_EQ(ui.SetCtrlAttribute(main, MAIN_CENTER, CtrlAttr::MinValue, 50.0), 0);
  struct Case {
    double given;
    double kept;
  };
  // 990 drops to the maximum 950, while 5 and -45 rise to the minimum 50. 500.5 is inside and must
  // keep its fraction, so coercion may not round a double control.
  for (const Case c :
       {Case{990.0, 950.0}, Case{5.0, 50.0}, Case{-45.0, 50.0}, Case{500.5, 500.5}}) {
    ASSERT_EQ(ui.SetCtrlVal(main, MAIN_CENTER, c.given), 0);
    double v = 0;
    ui.GetCtrlVal(main, MAIN_CENTER, v);
    EXPECT_EQ(v, c.kept) << c.given;
  }
  const int peaks = Load(PEAKS);
  // A double given to an integer control has to be converted as well as limited; 12.7 lies above
  // the maximum either way and ends as 10.
  ASSERT_EQ(ui.SetCtrlVal(peaks, PEAKS_COUNT, 12.7), 0);
  int count = 0;
  ui.GetCtrlVal(peaks, PEAKS_COUNT, count);
  EXPECT_EQ(count, 10);
  // The lower limit works on the program's path too: -3 is accepted and stored as 1.
  ASSERT_EQ(ui.SetCtrlVal(peaks, PEAKS_COUNT, -3), 0);
  ui.GetCtrlVal(peaks, PEAKS_COUNT, count);
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace uir::testing
