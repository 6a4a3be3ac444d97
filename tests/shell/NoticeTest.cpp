// The notice over the view: shown without taking the focus or opening a modal window, lines that
// come while it is shown are added (the last few kept), and it goes away by itself.
#include "tests/support/WidgetTestApp.h"

#include <shell/QKivoraNotice.h>

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Notice, ShowsWithoutWaitingAndGoesAwayByItself)
{
    kvtest::widgetApplication();
    QWidget view;
    view.resize(800, 600);
    view.show();
    QKivoraNotice notice(&view);

    notice.showText(QStringLiteral("The start state could not be kept."));
    // Nothing waited: this line runs at once, with no modal window and the notice shown.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(notice.isWindow());
    EXPECT_TRUE(notice.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(notice.testAttribute(Qt::WA_TransparentForMouseEvents));
    notice.showText(QStringLiteral("state/init.lua cannot be written"));
    EXPECT_EQ(notice.text(),
        QStringLiteral("The start state could not be kept.\nstate/init.lua cannot be written"));

    // A script that fails in a loop: the last few lines only, the newest last.
    for (int i = 0; i < 1000; ++i)
        notice.showText(QString("what failed %1\nwhy %1").arg(i));
    QStringList last;
    for (int i = 1000 - QKivoraNotice::maxLines / 2; i < 1000; ++i)
        last << QString("what failed %1").arg(i) << QString("why %1").arg(i);
    EXPECT_EQ(notice.text(), last.join('\n'));

    // It goes away after its time.
    EXPECT_TRUE(kvtest::processUntil([&] { return !notice.isVisible(); })) << "the notice goes away";
    EXPECT_TRUE(notice.text().isEmpty()) << "the next notice starts afresh";
}

} // namespace
