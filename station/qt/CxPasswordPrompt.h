#pragma once
// The application password prompt as a dialog: the typed text is masked.
#include <QWidget>

#include <functional>

#include "station/app/CxApplicationPassword.h"

class CxQtPasswordPrompt : public IxPasswordPrompt {
public:
    explicit CxQtPasswordPrompt(QWidget* parent) : m_pParent(parent) {}
    bool Ask(std::string& typed) override;
    void ShowWrongPassword(const std::string& message) override;
    std::function<void(const QString&)> messageSink;

private:
    QWidget* m_pParent;
};
