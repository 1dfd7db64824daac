// SPDX-License-Identifier: GPL-3.0-or-later
// The about box as splash: shown, then the program waits a second before it
// goes on loading. The box must be painted with its contents meanwhile.

#include <QImage>
#include <QLabel>
#include <QTimer>

#include "qt_fixture.h"
#include "uir_constants.h"

namespace qtview::testing {
namespace {

class Splash : public QtViewTest {};

TEST_F(Splash, ShowsItsContentsWhileTheProgramWaits) {
  const int about = load(ABOUT);
  ui.SetCtrlVal(about, ABOUT_VERSION, "ORV7300 Version 1.4");
  ui.InstallPopup(about);
  ui.ProcessDrawEvents();

  QString versionShown;
  bool painted = false;
  QTimer::singleShot(100, [&] {
    PanelWindow* window = frontEnd.view().windowFor(about);
    if (!window || !window->isVisible()) return;
    if (auto* label = qobject_cast<QLabel*>(window->controlWidget(ABOUT_VERSION)))
      versionShown = label->isVisible() ? label->text() : QString();
    // Something besides the background: the texts are drawn.
    const QImage image = window->grab().toImage();
    const QRgb background = image.pixel(1, 1);
    for (int y = 0; y < image.height() && !painted; ++y)
      for (int x = 0; x < image.width() && !painted; ++x) painted = image.pixel(x, y) != background;
  });
  ui.Delay(0.3);

  EXPECT_EQ(versionShown, "ORV7300 Version 1.4");
  EXPECT_TRUE(painted);
}

}  // namespace
}  // namespace qtview::testing
