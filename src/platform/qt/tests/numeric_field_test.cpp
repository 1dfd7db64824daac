// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <limits>

#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

// Drives a numeric control's spin box with key and focus events and compares the text shown, the
// value in the model and the commits its callback receives. The constructor binds the recorder,
// sets a range of 0 to 1000 with a step of 2.5 and displays the panel before it looks up the
// widget. Each test then types or sets a value and calls settle, so that view and model catch up
// before the checks.
class NumericField : public QtViewTest {
 protected:
  NumericField() {
    record("Controle");
    ui.SetCtrlAttribute(main, MAIN_CENTER, uir::CtrlAttr::MinValue, 0.0);
    ui.SetCtrlAttribute(main, MAIN_CENTER, uir::CtrlAttr::MaxValue, 1000.0);
    ui.SetCtrlAttribute(main, MAIN_CENTER, uir::CtrlAttr::Increment, 2.5);
    ui.DisplayPanel(main);
    // Null if the widget is missing or is no spin box, so the tests that use field assert on it
    // first.
    field = qobject_cast<QDoubleSpinBox*>(widgetOf(main, MAIN_CENTER));
  }
  // Selecting all first makes the first character replace the old text. Qt's key codes for digits
  // and the point equal their character codes, so the character serves as the key too. No Enter is
  // sent, so the edit stays open.
  void typeOver(const QString& text) {
    field->setFocus();
    field->selectAll();
    for (QChar c : text) key(field, c.unicode(), QString(c));
  }
  // Leaves out the other events the callback may receive, so tests count commits alone.
  std::vector<CtrlEvent> commits() const {
    std::vector<CtrlEvent> out;
    for (const CtrlEvent& e : events)
      if (e.event == uir::EVENT_COMMIT) out.push_back(e);
    return out;
  }
  double modelValue() {
    double v = 0;
    ui.GetCtrlVal(main, MAIN_CENTER, v);
    return v;
  }
  // Initialised before the constructor's body runs, which already needs the handle.
  int main = load(MAIN);
  QDoubleSpinBox* field = nullptr;
};

TEST_F(NumericField, TypedValueCommitsOnceOnEnterAndNotAgainOnLeaving) {
  ASSERT_NE(field, nullptr);
  typeOver("433.5");
  settle();
  EXPECT_TRUE(commits().empty()) << "typing alone must not commit";
  key(field, Qt::Key_Return);
  settle();
  // Leaving the field after Enter changes nothing.
  widgetOf(main, MAIN_START)->setFocus();
  field->clearFocus();
  settle();
  EXPECT_EQ(commits(), (std::vector<CtrlEvent>{{MAIN_CENTER, uir::EVENT_COMMIT, 0, 0}}));
  EXPECT_DOUBLE_EQ(modelValue(), 433.5);
}

TEST_F(NumericField, ArrowKeyAndFocusChangeEachCommitOnce) {
  ASSERT_NE(field, nullptr);
  field->setFocus();
  key(field, Qt::Key_Up);
  settle();
  EXPECT_EQ(commits().size(), 1u);
  // One step of 2.5 up from the 500 the field starts with.
  EXPECT_DOUBLE_EQ(modelValue(), 502.5);

  typeOver("250");
  field->clearFocus();
  settle();
  EXPECT_EQ(commits().size(), 2u);
  EXPECT_DOUBLE_EQ(modelValue(), 250.0);
}

TEST_F(NumericField, OperatorsTextSurvivesRefreshesUntilCommitOrEscape) {
  ASSERT_NE(field, nullptr);
  // A sweep refreshes the readouts and the field itself between keystrokes.
  const auto sweep = [&](double centre) {
    ui.SetCtrlVal(main, MAIN_CURSORFREQ, centre + 1.0);
    ui.SetCtrlVal(main, MAIN_CENTER, centre);
    settle();
  };
  typeOver("43");
  sweep(500.0);
  // A refresh follows each key, so a view that wrote 500 into the field during the edit would lose
  // the digits typed so far.
  for (QChar c : QString("3.5")) {
    key(field, c.unicode(), QString(c));
    sweep(500.0);
  }
  EXPECT_EQ(field->cleanText(), "433.5");
  key(field, Qt::Key_Return);
  settle();
  EXPECT_EQ(commits().size(), 1u);
  EXPECT_DOUBLE_EQ(modelValue(), 433.5);

  typeOver("12");
  // The model moves to 250 while the field still holds "12". Escape must then show 250.0, neither
  // the typed text nor the 433.5 committed before.
  sweep(250.0);
  EXPECT_EQ(field->cleanText(), "12");
  key(field, Qt::Key_Escape);
  settle();
  EXPECT_EQ(field->cleanText(), "250.0") << "Escape shows the program's latest value";
  sweep(260.0);
  EXPECT_EQ(field->cleanText(), "260.0") << "and refreshes go on after the edit";
  EXPECT_EQ(commits().size(), 1u);
}

TEST_F(NumericField, ValueTypedPastTheLimitIsBroughtIntoRangeOnCommitAndShown) {
  ASSERT_NE(field, nullptr);
  // In the second round the model is already at 1000, so bringing 1500 into range changes no
  // value. The text must still go back to "1000.0" and the commit must still be raised, which
  // makes two in all.
  for (int round = 0; round < 2; ++round) {  // the second from the limit itself
    typeOver("1500");
    EXPECT_EQ(field->cleanText(), "1500") << "every digit is accepted";
    key(field, Qt::Key_Return);
    settle();
    EXPECT_DOUBLE_EQ(modelValue(), 1000.0);
    EXPECT_EQ(field->cleanText(), "1000.0");
  }
  EXPECT_EQ(commits().size(), 2u);
  // The arrows stop at the limit.
  key(field, Qt::Key_Up);
  settle();
  EXPECT_DOUBLE_EQ(modelValue(), 1000.0);
}

TEST_F(NumericField, ProgramValuesShowWithoutCommitting) {
  ASSERT_NE(field, nullptr);
  ui.SetCtrlVal(main, MAIN_CENTER, 123.4);
  settle();
  EXPECT_DOUBLE_EQ(field->value(), 123.4);
  EXPECT_TRUE(events.empty());
}

TEST_F(NumericField, ShowsTheValueInForceWithAllItsDecimalsAndLeavingCommitsNothing) {
  ASSERT_NE(field, nullptr);
  // The precision acts as a minimum: 500.0 keeps its zero, while 0.125 still shows three decimals.
  ui.SetCtrlAttribute(main, MAIN_CENTER, uir::CtrlAttr::Precision, 1);
  const std::pair<double, const char*> cases[] = {
      {433.92, "433.92"}, {433.9, "433.9"}, {500.0, "500.0"}, {0.125, "0.125"}};
  for (const auto& [value, text] : cases) {
    ui.SetCtrlVal(main, MAIN_CENTER, value);
    settle();
    EXPECT_EQ(field->text(), QString(text)) << value;
    EXPECT_DOUBLE_EQ(field->value(), value);
  }
  // A value with more decimals than the precision: if the field rounded it to 433.9, leaving could
  // commit a change nobody typed.
  ui.SetCtrlVal(main, MAIN_CENTER, 433.92);
  settle();
  field->setFocus();
  field->clearFocus();
  settle();
  EXPECT_TRUE(commits().empty());
  EXPECT_DOUBLE_EQ(modelValue(), 433.92);
}

TEST_F(NumericField, LevelThatIsNoNumberReadsAsNotMeasured) {
  auto* level = qobject_cast<QDoubleSpinBox*>(widgetOf(main, MAIN_CURSORLEVEL));
  ASSERT_NE(level, nullptr);
  ui.SetCtrlVal(main, MAIN_CURSORLEVEL, std::numeric_limits<double>::quiet_NaN());
  settle();
  EXPECT_EQ(level->text(), "---");
  // A number after NaN must replace the dashes again.
  ui.SetCtrlVal(main, MAIN_CURSORLEVEL, -42.3);
  settle();
  EXPECT_EQ(level->text(), "-42.3");
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace qtview::testing
