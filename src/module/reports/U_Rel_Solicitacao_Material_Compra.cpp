#include "U_Rel_Solicitacao_Material_Compra.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "U_Rel_Solicitacao_Material_Compra_Sql.h"
#include "U_Relatorio_Solicitacao_Material_Compra.h"
#include "db/errors.h"
#include "forms/C_Pesquisa_Comum.h"
#include "shell/Biblioteca.h"
#include "shell/U_ZANTO.h"
#include "ui/data_controls.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace sql = U_Rel_Solicitacao_Material_Compra;

namespace {

// The text a date field displays while empty: two, two and four blanks between the slashes.
// B_VisualizaClick compares with it character by character.
const QString kDataVazia = QStringLiteral("  /  /    ");
const QString kTodos = QStringLiteral("<TODOS>");
const QString kTodas = QStringLiteral("<TODAS>");

// A failed check: the box, the focus back on the field, and the action ends silently.
[[noreturn]] void recusa(const QString& texto, QWidget* campo) {
    // The focus is set after the message, and the throw comes last because nothing after it would
    // run. As the function never returns, callers use it as a guard without a return of their own.
    ui::showMessage(ui::MessageType::Error, texto);
    campo->setFocus();
    throw db::SilentAbort();
}

// Focuses the field a lookup fills, which checks the field being left; when that one
// refuses its value and keeps the focus, the lookup does not open.
void focaPrimeiro(QWidget* campo) {
    // setFocus runs the exit handler of the field being left before it returns. If that is Edit2
    // with an unknown material, recusa puts the focus back on Edit2, the test below finds it there
    // and the search is abandoned. A focus already on the target, or in another window, passes.
    QWidget* antes = QApplication::focusWidget();
    campo->setFocus();
    if (antes && antes != campo && antes->window() == campo->window() &&
        QApplication::focusWidget() == antes)
        throw db::SilentAbort();
}

// The code as an integer, 0 when the edit is empty; text that is no integer fails.
std::int64_t inteiro(const TNumEdit* edit) {
    const QString texto = edit->text().trimmed();
    return texto.isEmpty() ? 0 : db::strToInt(texto);
}

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

// No decimals and no thousands separator: confereNome and inteiro use the text of these fields as
// it stands, so 1234 must not read as a grouped number.
TNumEdit* codigo(QWidget* pai, const QString& nome) {
    auto* e = new TNumEdit(pai);
    e->setObjectName(nome);
    e->setAlignment(TAlignment::taRightJustify);
    e->setDecimals(0);
    e->setShowSeparator(false);
    e->setFixedWidth(73);
    return e;
}

ui::DBDateEdit* campoData(QWidget* pai, const QString& nome) {
    auto* d = new ui::DBDateEdit(pai);
    d->setObjectName(nome);
    d->setFixedWidth(80);
    return d;
}

}  // namespace

// ------------------------------------------------------------------------------ TRadioGroup

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), grade_(new QGridLayout(this)) {
    grade_->setContentsMargins(6, 2, 6, 2);
    grade_->setVerticalSpacing(0);
    // The index of an item is also its button id, which setItemIndex and item rely on. Items fill
    // the grid row by row: with 2 columns, item 1 lands in row 0, column 1; with 1 column, in row
    // 1, column 0. The column count must not be 0.
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        grupo_.addButton(b, i);
        grade_->addWidget(b, i / columns, i % columns);
    }
    // A change of choice toggles two buttons, one off and one on; reacting to the checked one
    // calls OnClick once. Changes made through setItemIndex are kept silent by programatico_.
    connect(&grupo_, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado && !programatico_ && OnClick) ui::guarded(OnClick);
    });
}

// Selects an item without calling OnClick. An index without a button, such as -1, clears the
// choice.
void TRadioGroup::setItemIndex(int index) {
    programatico_ = true;
    // Resets the flag on each way out, including the early return, so that later clicks are not
    // swallowed.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{programatico_};
    if (QAbstractButton* b = grupo_.button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // buttons are cleared.
    grupo_.setExclusive(false);
    for (QAbstractButton* b : grupo_.buttons()) b->setChecked(false);
    grupo_.setExclusive(true);
}

// The cast holds because the constructor adds nothing but radio buttons to the group. An unknown
// index gives null.
QRadioButton* TRadioGroup::item(int index) const {
    return static_cast<QRadioButton*>(grupo_.button(index));
}

// ------------------------------------------------------------ TF_Rel_Solicitacao_Material_Compra

TF_Rel_Solicitacao_Material_Compra::TF_Rel_Solicitacao_Material_Compra(QWidget* parent)
    : TF_Print_Form(parent) {
    setObjectName(QStringLiteral("F_Rel_Solicitacao_Material_Compra"));
    setWindowTitle(QStringLiteral("Solicitação de Materiais de Compra"));
    setFixedSize(471, 336);

    QWidget* c = Client;
    Label1 = rotulo(c, QStringLiteral("Label1"), QStringLiteral("Período"));
    DateEdit1 = campoData(c, QStringLiteral("DateEdit1"));
    Label2 = rotulo(c, QStringLiteral("Label2"), QStringLiteral("a"));
    DateEdit2 = campoData(c, QStringLiteral("DateEdit2"));

    // The references point at the form's own members, so the loop that builds the rows also fills
    // Label3, Edit1 and the others. The table is in screen order, which is not the numbering of
    // the edits: Edit5 and Edit6 come before Edit4 and Edit3.
    struct Linha {
        QLabel*& titulo;
        const char* nomeTitulo;
        const char* texto;
        TNumEdit*& edit;
        const char* nomeEdit;
        QToolButton*& botao;
        const char* nomeBotao;
        QLabel*& nome;
        const char* nomeNome;
    };
    // clang-format off
    const Linha linhas[] = {
        {Label3, "Label3", "Solicitante", Edit1, "Edit1", b_solicitante, "b_solicitante", Label5, "Label5"},
        {Label4, "Label4", "Material", Edit2, "Edit2", b_material, "b_material", Label6, "Label6"},
        {Label11, "Label11", "Família", Edit5, "Edit5", b_familia, "b_familia", Label13, "Label13"},
        {Label12, "Label12", "Grupo", Edit6, "Edit6", b_grupo, "b_grupo", Label14, "Label14"},
        {Label9, "Label9", "Almoxarifado", Edit4, "Edit4", b_almoxarifado, "b_almoxarifado", Label10, "Label10"},
        {Label7, "Label7", "Empresa", Edit3, "Edit3", b_empresa, "b_empresa", Label8, "Label8"},
    };
    // clang-format on

    auto* grade = new QGridLayout(c);
    grade->setContentsMargins(12, 8, 12, 8);
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(3);
    grade->addWidget(Label1, 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->setSpacing(6);
    periodo->addWidget(DateEdit1);
    periodo->addWidget(Label2);
    periodo->addWidget(DateEdit2);
    periodo->addStretch();
    grade->addLayout(periodo, 0, 1, 1, 3);
    // Row 0 holds the period, so the six code rows take 1 to 6 and the counter leaves the loop at
    // 7, the row of the radio groups.
    int linha = 1;
    for (const Linha& l : linhas) {
        // The captions contain accented letters and are read as UTF-8; the object names are plain
        // ASCII.
        l.titulo = rotulo(c, QString::fromLatin1(l.nomeTitulo), QString::fromUtf8(l.texto));
        l.edit = codigo(c, QString::fromLatin1(l.nomeEdit));
        l.botao = BotaoPesquisa(c, l.nomeBotao);
        l.nome = rotulo(c, QString::fromLatin1(l.nomeNome), QString());
        grade->addWidget(l.titulo, linha, 0);
        grade->addWidget(l.edit, linha, 1);
        grade->addWidget(l.botao, linha, 2);
        grade->addWidget(l.nome, linha, 3);
        ++linha;
    }
    grade->setColumnStretch(3, 1);

    RadioGroup1 =
        new TRadioGroup(QStringLiteral("Solicitações"),
                        {QStringLiteral("Processo de Compra"), QStringLiteral("Situação")}, 1, c);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup2 = new TRadioGroup(
        QString(), {QStringLiteral("Atendidos"), QStringLiteral("Não Atendidos")}, 2, RadioGroup1);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup3 = new TRadioGroup(
        QString(), {QStringLiteral("Baixadas"), QStringLiteral("Não Baixadas")}, 2, RadioGroup1);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    // RadioGroup1 has its two items in column 0, so each nested group sits in column 1 beside the
    // item it refines: Atendidos next to Processo de Compra, Baixadas next to Situação.
    RadioGroup1->grade()->addWidget(RadioGroup2, 0, 1);
    RadioGroup1->grade()->addWidget(RadioGroup3, 1, 1);
    RadioGroup1->grade()->setColumnStretch(1, 1);
    grade->addWidget(RadioGroup1, linha, 0, 1, 4);
    grade->setRowStretch(linha + 1, 1);

    // The same state RadioGroup1Click sets for its first item. It is written out here because
    // setItemIndex does not call OnClick.
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItemIndex(0);
    RadioGroup3->setItemIndex(-1);
    RadioGroup3->setEnabled(false);

    QWidget* ordem[] = {DateEdit1,
                        DateEdit2,
                        Edit1,
                        Edit2,
                        Edit5,
                        Edit6,
                        Edit4,
                        Edit3,
                        RadioGroup1->item(0),
                        RadioGroup1->item(1),
                        RadioGroup2->item(0),
                        RadioGroup2->item(1),
                        RadioGroup3->item(0),
                        RadioGroup3->item(1)};
    // Links each widget to the one before it, so the loop starts at 1. The order follows the
    // screen, with family and group before warehouse.
    for (std::size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
    DateEdit1->setFocus();

    // These three datasets serve as stores of statement text: B_VisualizaClick reads their lines
    // and runs them in Q_Solicitacao.
    for (const QString& l : sql::Q_Atendidas()) Q_Atendidas.addSql(l);
    for (const QString& l : sql::Q_Nao_Atendidas()) Q_Nao_Atendidas.addSql(l);
    for (const QString& l : sql::Q_Virtual()) Q_Virtual.addSql(l);

    // Handlers.
    using T = TF_Rel_Solicitacao_Material_Compra;
    // Ties each edit and its button to three member functions, so that one loop connects the six
    // fields.
    struct Codigo {
        TNumEdit* edit;
        QToolButton* botao;
        void (T::*tecla)(int&);
        void (T::*saida)();
        void (T::*clique)();
    };
    const Codigo codigos[] = {
        {Edit1, b_solicitante, &T::Edit1KeyDown, &T::Edit1Exit, &T::b_solicitanteClick},
        {Edit2, b_material, &T::Edit2KeyDown, &T::Edit2Exit, &T::b_materialClick},
        {Edit3, b_empresa, &T::Edit3KeyDown, &T::Edit3Exit, &T::b_empresaClick},
        {Edit4, b_almoxarifado, &T::Edit4KeyDown, &T::Edit4Exit, &T::b_almoxarifadoClick},
        {Edit5, b_familia, &T::Edit5KeyDown, &T::Edit5Exit, &T::b_familiaClick},
        {Edit6, b_grupo, &T::Edit6KeyDown, &T::Edit6Exit, &T::b_grupoClick},
    };
    for (const Codigo& k : codigos) {
        // The table is local to the constructor, so the lambdas keep copies of the member pointers
        // rather than a reference to the row.
        auto tecla = k.tecla;
        auto saida = k.saida;
        auto clique = k.clique;
        k.edit->OnKeyDown = [this, tecla](int& key, Qt::KeyboardModifiers) { (this->*tecla)(key); };
        k.edit->OnExit = [this, saida] { (this->*saida)(); };
        ui::connectGuarded(k.botao, &QToolButton::clicked, this,
                           [this, clique] { (this->*clique)(); });
    }
    Edit5->OnChange = [this] { Edit5Change(); };
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    // Both buttons run the same handler, which tells them apart by the sender.
    EventoImprimeFilho = [this](QObject* s) { B_VisualizaClick(s); };
}

TF_Rel_Solicitacao_Material_Compra::~TF_Rel_Solicitacao_Material_Compra() = default;

void TF_Rel_Solicitacao_Material_Compra::changeEvent(QEvent* event) {
    TF_Print_Form::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // keeps the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui::guarded([this] { FormActivate(); });
}

void TF_Rel_Solicitacao_Material_Compra::Edit1KeyDown(int& Key) {
    if (Key == Qt::Key_F3) b_solicitante->click();
}
void TF_Rel_Solicitacao_Material_Compra::Edit2KeyDown(int& Key) {
    if (Key == Qt::Key_F3) b_material->click();
}
void TF_Rel_Solicitacao_Material_Compra::Edit3KeyDown(int& Key) {
    if (Key == Qt::Key_F3) b_empresa->click();
}
void TF_Rel_Solicitacao_Material_Compra::Edit4KeyDown(int& Key) {
    if (Key == Qt::Key_F3) b_almoxarifado->click();
}
void TF_Rel_Solicitacao_Material_Compra::Edit5KeyDown(int& Key) {
    if (Key == Qt::Key_F3) b_familia->click();
}
// While no family is set b_grupo is disabled, and click() on a disabled button does nothing.
void TF_Rel_Solicitacao_Material_Compra::Edit6KeyDown(int& Key) {
    if (Key == Qt::Key_F3) b_grupo->click();
}

namespace {

// Requester, material, company and warehouse: a code counts when its row has a name.
void confereNome(TNumEdit* edit, QLabel* nome, const QString& tabela, const QString& coluna,
                 const QString& chave, const QString& mensagem) {
    if (edit->Value() == 0) {
        nome->setText(kTodos);
        return;
    }
    // The label is written before the check, so a refused code leaves it blank instead of keeping
    // the name of the former code.
    nome->setText(BuscaCampo(tabela, coluna, chave, edit->text()).toString());
    if (nome->text().isEmpty()) recusa(mensagem, edit);
}

}  // namespace

void TF_Rel_Solicitacao_Material_Compra::Edit1Exit() {
    confereNome(Edit1, Label5, QStringLiteral("ZANTO_RH.Funcionario"), QStringLiteral("nome"),
                QStringLiteral("codigo_funcionario"), QStringLiteral("Solicitante Inválido !"));
}

void TF_Rel_Solicitacao_Material_Compra::Edit2Exit() {
    confereNome(Edit2, Label6, QStringLiteral("ZANTO_MAT.Material"), QStringLiteral("nome"),
                QStringLiteral("codigo_material"), QStringLiteral("Material Inválido !"));
}

void TF_Rel_Solicitacao_Material_Compra::Edit3Exit() {
    confereNome(Edit3, Label8, QStringLiteral("ZANTO_FIS.Empresa"), QStringLiteral("Razao_Social"),
                QStringLiteral("codigo_empresa"), QStringLiteral("Empresa Inválida !"));
}

void TF_Rel_Solicitacao_Material_Compra::Edit4Exit() {
    confereNome(Edit4, Label10, QStringLiteral("ZANTO_MAT.ALMOXARIFADO"), QStringLiteral("Nome"),
                QStringLiteral("Codigo_almoxarifado"), QStringLiteral("Almoxarifado Inválido !"));
}

// The family decides whether a group can be entered. Code 0 disables the group fields and passes
// over them to the warehouse; 1 to 99 enables them and moves into the group; a negative code or
// one from 100 up is refused.
void TF_Rel_Solicitacao_Material_Compra::Edit5Exit() {
    const double familia = Edit5->Value();
    if (familia == 0) {
        Label13->setText(kTodas);
        // Only the fields are disabled; the number in Edit6 stays as it was.
        Edit6->setEnabled(false);
        b_grupo->setEnabled(false);
        Label14->setEnabled(false);
        Edit4->setFocus();
        return;
    }
    if (familia < 0 || familia >= 100) recusa(QStringLiteral("Família Inválida !"), Edit5);
    // A family without a row leaves the name empty; the report then simply finds nothing.
    Label13->setText(BuscaCampo(QStringLiteral("ZANTO_MAT.FAMILIA"), QStringLiteral("Nome"),
                                QStringLiteral("codigo_familia"), db::Value(familia))
                         .toString());
    // Enabling has to come before the focus call below, since a disabled widget does not accept
    // the focus.
    Edit6->setEnabled(true);
    b_grupo->setEnabled(true);
    Label14->setEnabled(true);
    Edit6->setFocus();
}

// Accepts the same range as the family, 1 to 99. It also runs from Edit5Change, so a group out of
// range can be refused while the family is being edited.
void TF_Rel_Solicitacao_Material_Compra::Edit6Exit() {
    const double grupo = Edit6->Value();
    if (grupo == 0) {
        Label14->setText(kTodos);
        return;
    }
    if (grupo < 0 || grupo >= 100) recusa(QStringLiteral("Grupo Inválido !"), Edit6);
    nomeDoGrupo();
}

// A group code is looked up within its family: with family 12 and group 3 the extra condition
// reads codigo_familia = 12 and the key is 3. When nothing is found the label is left empty and no
// message appears.
void TF_Rel_Solicitacao_Material_Compra::nomeDoGrupo() {
    Label14->setText(
        BuscaCampo(QStringLiteral("ZANTO_MAT.GRUPO"), QStringLiteral("Nome"),
                   QStringLiteral("codigo_grupo"),
                   QStringLiteral("codigo_familia = ") + sql::numeroSql(Edit5->Value()),
                   db::Value(Edit6->Value()))
            .toString());
}

void TF_Rel_Solicitacao_Material_Compra::Edit5Change() {
    // The group's name depends on the family.
    if (Edit6->Value() > 0) Edit6Exit();
}

void TF_Rel_Solicitacao_Material_Compra::FormActivate() {
    // Refreshes the group name through nomeDoGrupo rather than Edit6Exit, because that one can
    // open a message box, and closing the box activates this window again.
    if (Edit5->Value() > 0 && Edit6->Value() > 0) nomeDoGrupo();
}

void TF_Rel_Solicitacao_Material_Compra::b_solicitanteClick() {
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    // The search form is shared, so the statement of the previous search is removed before this
    // one is added.
    pesquisa.Query.clearSql();
    for (const QString& l : sql::pesquisaSolicitante()) pesquisa.Query.addSql(l);
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const db::Value v = pesquisa.Open();
    // A null result means nothing was chosen; the code and its name stay as they were.
    if (v.isNull()) return;
    Edit1->setText(v.toString());
    // Setting the text does not leave the field, so the exit handler is called directly to fill in
    // the name.
    Edit1Exit();
}

void TF_Rel_Solicitacao_Material_Compra::b_materialClick() {
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    pesquisa.Query.clearSql();
    for (const QString& l : sql::pesquisaMaterial()) pesquisa.Query.addSql(l);
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = true;
    const db::Value v = pesquisa.Open();
    if (v.isNull()) return;
    Edit2->setText(v.toString());
    Edit2Exit();
}

void TF_Rel_Solicitacao_Material_Compra::b_empresaClick() {
    // Comes before the search opens, so that a wrong value in the field being left is reported
    // first.
    focaPrimeiro(Edit3);
    const db::Value v = F_PesquisaGlobal2->Open(sql::pesquisaEmpresa(), 1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    Edit3->setText(v.toString());
    Edit3Exit();
}

void TF_Rel_Solicitacao_Material_Compra::b_familiaClick() {
    focaPrimeiro(Edit5);
    const db::Value v = F_PesquisaGlobal2->Open(sql::pesquisaFamilia(), 1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    Edit5->setText(v.toString());
    // Besides showing the name, this enables the group fields and moves the focus on to the group.
    Edit5Exit();
}

// The family typed in Edit5 goes into the search statement, so the choice depends on it.
void TF_Rel_Solicitacao_Material_Compra::b_grupoClick() {
    focaPrimeiro(Edit6);
    const db::Value v =
        F_PesquisaGlobal2->Open(sql::pesquisaGrupo(Edit5->Value()), 1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    Edit6->setValue(v.toDouble());
    Edit6Exit();
}

void TF_Rel_Solicitacao_Material_Compra::b_almoxarifadoClick() {
    focaPrimeiro(Edit4);
    // Only the statement: the other settings stay at their defaults, the active filter on.
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = sql::pesquisaAlmoxarifado();
    const std::optional<QStringList> escolhido = F_PesquisaGlobal5Report->Open();
    // No result and an empty list are treated alike; otherwise the first entry is the warehouse
    // code.
    if (!escolhido || escolhido->isEmpty()) return;
    Edit4->setText(escolhido->first());
    Edit4Exit();
}

// Enables the nested group of the chosen item with its first option selected, and clears and
// disables the other. Going to Situação and back therefore returns RadioGroup2 to Atendidos. The
// nested calls are silent, so no further handler runs.
void TF_Rel_Solicitacao_Material_Compra::RadioGroup1Click() {
    const bool processo = RadioGroup1->ItemIndex() == 0;
    RadioGroup2->setEnabled(processo);
    RadioGroup2->setItemIndex(processo ? 0 : -1);
    RadioGroup3->setEnabled(!processo);
    RadioGroup3->setItemIndex(processo ? -1 : 0);
}

// Checks the period, picks the statement, binds its parameters and runs the report. The six codes
// are not checked again here, as their exit handlers do that.
void TF_Rel_Solicitacao_Material_Compra::B_VisualizaClick(QObject* Sender) {
    // The displayed text is tested before the dates are read, so an empty field gets its own
    // message and does not reach the comparison.
    if (DateEdit1->displayText() == kDataVazia || DateEdit2->displayText() == kDataVazia)
        recusa(QStringLiteral("Data(s) Inválidas !"), DateEdit1);
    const QDate inicial = DateEdit1->date();
    const QDate final = DateEdit2->date();
    // Equal dates pass and give a period of one day.
    if (final < inicial)
        recusa(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), DateEdit1);

    const bool situacao = RadioGroup1->ItemIndex() == 1;
    // Situação takes Q_Virtual whatever RadioGroup2 holds. Otherwise the first option of
    // RadioGroup2 takes Q_Atendidas and the second Q_Nao_Atendidas.
    const db::Dataset& modelo = situacao                        ? Q_Virtual
                                : RadioGroup2->ItemIndex() == 0 ? Q_Atendidas
                                                                : Q_Nao_Atendidas;
    // The dataset may still be open from an earlier run; it is closed and emptied before the
    // chosen lines are copied in, and the template stays unchanged.
    Q_Solicitacao.close();
    Q_Solicitacao.clearSql();
    for (const QString& l : modelo.sql()) Q_Solicitacao.addSql(l);

    // Parameters are found by name, so this is used after the statement has been loaded, and each
    // branch below must use the names of its own statement.
    auto param = [this](const char* nome) -> db::Param& {
        return Q_Solicitacao.param(QString::fromLatin1(nome));
    };
    param("data_inicial").setAsDate(inicial);
    param("data_final").setAsDate(final);
    // Q_Virtual calls the requester codigo_funcionario and the material codigo_material, where the
    // other two statements use funcionario and material. It is also the one that takes baixada:
    // "S" for Baixadas, "N" for Não Baixadas.
    if (situacao) {
        param("codigo_funcionario").setAsFloat(Edit1->Value());
        param("codigo_material").setAsFloat(Edit2->Value());
        param("codigo_empresa").setAsFloat(Edit3->Value());
        param("almoxarifado").setAsFloat(Edit4->Value());
        param("codigo_familia").setAsFloat(Edit5->Value());
        param("codigo_grupo").setAsFloat(Edit6->Value());
        param("baixada").setAsString(RadioGroup3->ItemIndex() == 0 ? QStringLiteral("S")
                                                                   : QStringLiteral("N"));
    } else {
        // inteiro turns an empty field into 0 and fails on text that is no integer, which stops
        // the handler before the query is opened.
        param("funcionario").setAsInteger(inteiro(Edit1));
        param("material").setAsInteger(inteiro(Edit2));
        param("codigo_empresa").setAsInteger(inteiro(Edit3));
        param("almoxarifado").setAsFloat(static_cast<double>(inteiro(Edit4)));
        // The group counts even while its fields are disabled.
        param("codigo_familia").setAsFloat(Edit5->Value() > 0 ? Edit5->Value() : 0);
        // A negative group is sent as 0, as the family is above.
        param("codigo_grupo").setAsFloat(Edit6->Value() > 0 ? Edit6->Value() : 0);
    }
    // Opened after the last parameter is set, so the query runs with the complete filter.
    Q_Solicitacao.open();

    // The report works on the open dataset and exists only until this handler returns.
    TF_Relatorio_Solicitacao_Material_Compra relatorio(Q_Solicitacao);
    // A sender other than B_Visualiza prints directly, without the preview.
    if (Sender == B_Visualiza)
        relatorio.Preview(this);
    else
        relatorio.Print();
}

}  // namespace zanto::module
