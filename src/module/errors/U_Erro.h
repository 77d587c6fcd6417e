#pragma once

#include <QDialog>
#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace zanto::module {

// The module's exception handler: shows the database's own translation of each error, or
// the list of accounting inconsistencies for a failed accounting.
class TF_Erro : public QDialog {
  public:
    explicit TF_Erro(QWidget* owner);

    // Returns once the user has closed what it showed. Failures of its own statements, and
    // of the inconsistency screen, leave it (after the inconsistency reset).
    void Translate(QObject* sender, const std::exception& e);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    QString sMensagemTecnica;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void contabilizacao();
    void mensagem(const QString& texto);
    void mostra(const QString& texto, QString m);
};

}  // namespace zanto::module
