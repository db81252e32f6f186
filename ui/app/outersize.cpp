/*
 * Resizes a window by its outer size at once, then again from an event filter on its native window
 * at the first exposure.
 */
#include "ui/app/outersize.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

void fitNow(QWidget* window, QSize outer)
{
    // The difference is the frame: with 8 by 30 pixels of it, an outer 800 by 600 leaves 792 by
    // 570.
    window->resize(outer - (window->frameGeometry().size() - window->size()));
}

// Fits the window once more at its first exposure, then removes itself.
class FitOnExpose : public QObject {
public:
    FitOnExpose(QWidget* window, QSize outer) : QObject(window), window_(window), outer_(outer) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            fitNow(window_, outer_);
            // Deletion is deferred because this object's own method is still running.
            deleteLater();
            window_->windowHandle()->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* window_;
    QSize outer_;
};

}  // namespace

void fitOuterSize(QWidget* window, QSize outer)
{
    fitNow(window, outer);
    window->windowHandle()->installEventFilter(new FitOnExpose(window, outer));
}
