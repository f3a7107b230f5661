#pragma once
// The owner prefix prompt, shown when a cue list file without a prefix is
// loaded while prefixes are in use. It validates nothing: the caller decides
// what an empty prefix means.

#include <QDialog>

class QLineEdit;

namespace ms {

class TFormPrefix : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrefix(QWidget* parent = nullptr);

    void SetPrefix(const QString& prefix);
    QString Prefix() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* EditPrefix = nullptr;
};

}  // namespace ms
