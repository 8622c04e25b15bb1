// The station's password prompts answered from a test, typed as a person
// would.
#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace station_test {

// Types as a keyboard would, letters beyond ASCII included.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, ch.toLatin1());
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Types each answer into the next application password prompt that
// comes up; an empty answer is Cancel.
struct PromptDriver {
    PromptDriver()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (prompt == nullptr || answers.isEmpty())
                return;
            ++prompts;
            const QString answer = answers.takeFirst();
            if (answer.isEmpty()) {
                prompt->reject();
                return;
            }
            // Typed as a person would: the field's limit applies.
            auto* edit = prompt->findChild<QLineEdit*>();
            edit->clear();
            TypeText(edit, answer);
            prompt->accept();
        });
        timer.start();
    }
    QTimer timer;
    QStringList answers;
    int prompts = 0;
};

}  // namespace station_test
