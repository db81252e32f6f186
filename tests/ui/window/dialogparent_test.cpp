// A window on a Wayland desktop cannot place itself; a dialog stands over the program's
// window, modal and kept there by the desktop, only as that window's transient child.
#include "tests/ui/window/windowfixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include <functional>

TEST_F(WindowTest, DialogsOpenAsModalChildrenOfTheWindow)
{
    QtFileDialogs real(form.get());
    const struct {
        const char* question;
        std::function<void()> ask;
    } cases[] = {
        {"open", [&] { EXPECT_FALSE(real.askOpenPath()); }},
        {"save", [&] { EXPECT_FALSE(real.askSavePath()); }},
        {"overwrite", [&] { EXPECT_FALSE(real.confirmOverwrite(QStringLiteral("karte.txt"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        QWindow* transientParent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->isVisible();
            transientParent = dialog->windowHandle()->transientParent();
            modality = dialog->windowHandle()->modality();
            dialog->reject();
        });
        c.ask();
        EXPECT_TRUE(shown);
        EXPECT_EQ(transientParent, form->windowHandle());
        EXPECT_EQ(modality, Qt::ApplicationModal);
    }
}
