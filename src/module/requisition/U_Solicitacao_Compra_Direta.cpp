#include "U_Solicitacao_Compra_Direta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "ExportaGrade.h"
#include "U_Detalhe_Solicitacao_Direta.h"
#include "U_Solicitacao_Compra_Direta_Observacao.h"
#include "U_Solicitacao_Compra_Direta_Sql.h"
#include "db/errors.h"
#include "db/format.h"
#include "forms/C_Pesquisa_Comum.h"
#include "reports/U_Preview.h"
#include "reports/U_Rel_Solicitacao_Material_Compra.h"
#include "reports/U_Relatorio_Observacao.h"
#include "reports/U_Relatorio_Solicitacao_Compra.h"
#include "shell/Biblioteca.h"
#include "shell/U_ZANTO.h"
#include "ui/cancellable_run.h"
#include "ui/data_controls.h"
#include "ui/exit_events.h"
#include "ui/guard.h"
#include "ui/messages.h"

namespace zanto::module {

namespace sql = U_Solicitacao_Compra_Direta;

namespace {

constexpr int kTeclaF3 = 114;  // the key code the key-down handlers compare with
const QString kFormatoQuantidade = QStringLiteral("###,##0.00");

// Columns of the material grid, in order: field, caption, width (0: the grid's default).
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int largura;
};
constexpr ColunaGrade kColunasBanda0[] = {
    {"CODIGO_MATERIAL", "Código", 0},
    {"NOME", "Material", 240},
    {"CODIGO_UNIDADE_MEDIDA", "Unid", 46},
    {"CONSUMO_MES_ATUAL", "Mês Atual", 71},
    {"POSICAO", "Posição", 61},
    {"XYZ", "", 48},
    {"ESTOQUE_MINIMO", "Mínimo", 0},
    {"ESTOQUE_MAXIMO", "Máximo", 62},
    {"LEAD_TIME", "Lead Time (dias)", 77},
    {"MEDIA_CONSUMO", "Média Trimestre", 101},
    {"ESTOQUE_ATUAL", "Saldo", 0},
};
constexpr ColunaGrade kColunasBanda1[] = {
    {"OC_PENDENTE", "Ordem Compra Pendente", 141},
    {"CONSUMO_RESSUPRIMENTOS", "Consumo Ressuprimentos", 146},
    {"DISPONIVEL", "Disponível", 78},
    {"SUGESTAO_COMPRA", "Sugestão", 69},
};

// Fields of the material row, as the statement returns them; those not in the grid are
// hidden from it (the detail panel and the other screens read them).
struct CampoMaterial {
    const char* nome;
    db::FieldType tipo;
    int tamanho;
};
constexpr CampoMaterial kCamposOcultos[] = {
    {"CODIGO_ALMOXARIFADO", db::FieldType::Float, 0},
    {"CODIGO_FAMILIA", db::FieldType::Float, 0},
    {"FAMILIA", db::FieldType::String, 40},
    {"CODIGO_GRUPO", db::FieldType::Float, 0},
    {"GRUPO", db::FieldType::String, 40},
    {"APLICACAO_DIRETA", db::FieldType::Float, 0},
    {"CONSUMO_MEDIO", db::FieldType::Float, 0},
    {"CONSUMO_MES_ANTERIOR", db::FieldType::Float, 0},
    {"ENTRADA_MES", db::FieldType::Float, 0},
    {"QUANTIDADE_PENDENTE", db::FieldType::Float, 0},
    {"QUANTIDADE_SOLICITACAO", db::FieldType::Float, 0},
    {"CUSTO_MEDIO", db::FieldType::Float, 0},
    {"CONSUMO_PERIODO", db::FieldType::Float, 0},
};

constexpr const char* kCamposFormatados[] = {
    "ESTOQUE_ATUAL",        "ESTOQUE_MINIMO",  "ESTOQUE_MAXIMO",      "POSICAO",
    "MEDIA_CONSUMO",        "CONSUMO_PERIODO", "SUGESTAO_COMPRA",     "CONSUMO_MES_ATUAL",
    "CONSUMO_MES_ANTERIOR", "ENTRADA_MES",     "QUANTIDADE_PENDENTE", "QUANTIDADE_SOLICITACAO",
    "CUSTO_MEDIO",          "LEAD_TIME",       "OC_PENDENTE",         "CONSUMO_RESSUPRIMENTOS",
    "DISPONIVEL",
};

// The requisition list: its grid's columns in order, then the fields it only carries.
constexpr ColunaGrade kColunasLista[] = {
    {"CODIGO_EMPRESA", "Empresa", 48},
    {"ANO_SOLICITACAO", "Ano", 50},
    {"NUMERO_SOLICITACAO", "Solicitação", 75},
    {"CODIGO_MATERIAL", "Material", 67},
    {"NOME", "Nome", 267},
    {"QUANTIDADE", "Quantidade", 76},
    {"ESTOQUE_ATUAL", "Estoque Atual", 82},
    {"MEDIA_CONSUMO", "Consumo Trimestral", 101},
    {"SUGESTAO_COMPRA", "Sugestão Compra", 110},
};
constexpr CampoMaterial kCamposLista[] = {
    {"CODIGO_EMPENHO", db::FieldType::Float, 0},
    {"CODIGO_OBJETO_CUSTO_ORCAMENTO", db::FieldType::Float, 0},
    {"CODIGO_FUNCIONARIO", db::FieldType::Float, 0},
    {"TIPO", db::FieldType::Float, 0},
    {"FORMA", db::FieldType::Float, 0},
    {"PRIORIDADE", db::FieldType::Float, 0},
    {"CODIGO_ALMOXARIFADO", db::FieldType::Float, 0},
    {"SEQUENCIAL_ORDEM_SERVICO", db::FieldType::Float, 0},
    {"PREVISAO_ENTREGA", db::FieldType::DateTime, 0},
    {"DATA", db::FieldType::DateTime, 0},
    {"OBSERVACAO", db::FieldType::String, 237},
    {"CODIGO_UNIDADE_MEDIDA", db::FieldType::String, 3},
    {"APROVADO", db::FieldType::String, 1},
    {"MARCA", db::FieldType::String, 18},
    {"USO_INTERNO", db::FieldType::String, 393},
};
constexpr const char* kCamposFormatadosLista[] = {"ESTOQUE_ATUAL", "MEDIA_CONSUMO",
                                                  "SUGESTAO_COMPRA", "QUANTIDADE"};

// The designed widths were measured for another toolkit's font: widened so that no title is
// cut at the screen's font (room for the sort mark included).
void alargaTitulos(QTableView* grade) {
    QHeaderView* h = grade->horizontalHeader();
    const QFontMetrics medida = h->fontMetrics();
    const int folga = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) +
                      h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h);
    for (int col = 0; col < h->count(); ++col) {
        const QString titulo = grade->model()->headerData(col, Qt::Horizontal).toString();
        const int minimo = medida.horizontalAdvance(titulo) + folga;
        if (h->sectionSize(col) < minimo) h->resizeSection(col, minimo);
    }
}

// A failed check: the box, the focus back where asked, and the action ends silently.
[[noreturn]] void recusa(const QString& texto, QWidget* foco) {
    ui::showMessage(ui::MessageType::Error, texto);
    if (foco) foco->setFocus();
    throw db::SilentAbort();
}

db::FieldType tipoDaColuna(const char* campo) {
    const QString c = QString::fromLatin1(campo);
    if (c == QLatin1String("NOME")) return db::FieldType::String;
    if (c == QLatin1String("XYZ")) return db::FieldType::String;
    if (c == QLatin1String("CODIGO_UNIDADE_MEDIDA")) return db::FieldType::String;
    return db::FieldType::Float;
}
int tamanhoDaColuna(const char* campo) {
    const QString c = QString::fromLatin1(campo);
    if (c == QLatin1String("NOME")) return 250;
    if (c == QLatin1String("XYZ")) return 1;
    if (c == QLatin1String("CODIGO_UNIDADE_MEDIDA")) return 3;
    return 0;
}

QToolButton* botaoFerramenta(QToolBar* barra, const char* nome, const QString& texto,
                             const QString& dica) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; }"));
    barra->addWidget(b);
    return b;
}

QLabel* rotuloDescricao(QWidget* pai, const char* nome) {
    auto* l = new QLabel(QStringLiteral("-"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: navy; }"));
    return l;
}

QLineEdit* editCodigo(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(QStringLiteral("0"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(80);
    return e;
}

}  // namespace

QString TextoCobertura(double estoqueAtual, double consumoMedio,
                       const db::FormatSettings& formato) {
    if (consumoMedio == 0) return QStringLiteral("0 Semanas");
    // The average is monthly: months of stock times 52/12 gives the weeks the text names.
    const double semanas = std::round(estoqueAtual / consumoMedio * 52.0 / 12.0 * 10.0) / 10.0;
    return db::generalFloat(semanas == 0 ? 0.0 : semanas, formato) + QStringLiteral(" Semanas");
}

QString TextoExplicacao(const FigurasSugestao& f, const db::FormatSettings& formato) {
    auto n = [&](double v) { return db::formatFloat(kFormatoQuantidade, v, formato); };
    const double consumoLeadTime = f.mediaMensal * f.leadTimeDias / 30.0;
    // A missing lead time counts no days; the line says so instead of passing it for 0.
    const QString dias = f.leadTimeInformado
                             ? db::generalFloat(f.leadTimeDias, formato) + QStringLiteral(" dias")
                             : QStringLiteral("0 dias: lead time não informado");
    QString t = QStringLiteral(
                    "Disponível = estoque %1 + pedidos %2 − consumo no lead time %3 "
                    "(%4/mês × %5) = %6.")
                    .arg(n(f.estoque), n(f.pedidos), n(consumoLeadTime), n(f.mediaMensal), dias,
                         n(f.disponivel));
    if (f.disponivel < f.minimo) {
        t += f.maximo < f.disponivel
                 ? QStringLiteral(
                       " Abaixo do mínimo %1, mas o máximo %2 já está coberto: "
                       "sugestão %3.")
                       .arg(n(f.minimo), n(f.maximo), n(f.sugestao))
                 : QStringLiteral(" Abaixo do mínimo %1: sugestão = máximo %2 − %3 = %4.")
                       .arg(n(f.minimo), n(f.maximo), n(f.disponivel), n(f.sugestao));
    } else {
        t += QStringLiteral(" Não está abaixo do mínimo %1: sem sugestão.").arg(n(f.minimo));
    }
    if (f.mediaMensal <= 0) {
        t += QStringLiteral(" Sem consumo no trimestre: sem ruptura prevista.");
    } else if (f.estoque <= 0) {
        t += QStringLiteral(" Estoque esgotado.");
    } else {
        const double dias = f.estoque / (f.mediaMensal / 30.0);
        // The quarter's average, the one the suggestion uses (the panel's coverage takes the
        // twelve months' average).
        t += QStringLiteral(" À média do trimestre o estoque dura %1 dias")
                 .arg(static_cast<qint64>(std::floor(dias)));
        if (f.dataBase.isValid())
            t += QStringLiteral(", ruptura prevista em %1")
                     .arg(f.dataBase.addDays(static_cast<qint64>(std::floor(dias)))
                              .toString(QStringLiteral("dd/MM/yyyy")));
        t += QLatin1Char('.');
    }
    return t;
}

std::unique_ptr<QSettings> Preferencias() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("zanto"), QStringLiteral("requisicao"));
}

QDate PrimeiroDiaMesM2(const QDate& hoje) {
    int m = hoje.month(), y = hoje.year();
    for (int passo = 0; passo < 2; ++passo) {
        if (--m == 0) {
            m = 12;
            --y;
        }
    }
    return QDate(y, m, 1);
}

TF_Solicitacao_Compra_Direta::TF_Solicitacao_Compra_Direta(QWidget* owner, UsoPreferencias uso)
    : TF_Single_Form(owner), lembraPreferencias_(uso == UsoPreferencias::Lembradas) {
    setObjectName(QStringLiteral("F_Solicitacao_Compra_Direta"));
    setWindowTitle(QStringLiteral("Solicitação de Compra por Consumo e Período"));
    resize(904, 621 + 37);
    criaLayout();
    declaraCampos();
    Q_BacMateriais.clearSql();
    for (const QString& linha : sql::Q_BacMateriais()) Q_BacMateriais.addSql(linha);
    for (const QString& linha : sql::Q_BacMateriais()) Q_Material.addSql(linha);
    Q_Empresa.setSqlText(sql::Q_Empresa().join(QLatin1Char('\n')));
    Q_Parametros.setSqlText(sql::Q_Parametros().join(QLatin1Char('\n')));
    Q_ParametroMateriais.setSqlText(sql::Q_ParametroMateriais().join(QLatin1Char('\n')));
    Q_Observacao_Material.setSqlText(sql::Q_Observacao_Material().join(QLatin1Char('\n')));
    q_validacao.setSqlText(sql::q_validacao().join(QLatin1Char('\n')));

    Q_Solicitacao_Compra.setSqlText(sql::Q_Solicitacao_Compra().join(QLatin1Char('\n')));
    Q_Numero_Solicitacao.setSqlText(sql::Q_Numero_Solicitacao().join(QLatin1Char('\n')));
    Q_Verifica_Solicitacao.setSqlText(sql::Q_Verifica_Solicitacao().join(QLatin1Char('\n')));

    Q_Material.afterOpen = [this](db::Dataset&) { Q_MaterialAfterOpen(); };
    Q_Material.afterScroll = [this](db::Dataset&) { Q_MaterialAfterScroll(); };
    Q_Material.onCalcFields = [this](db::Dataset&) { Q_MaterialCalcFields(); };
    Q_Solicitacao_Compra.afterOpen = [this](db::Dataset&) { Q_Solicitacao_CompraAfterOpen(); };
    Q_Solicitacao_Compra.afterInsert = [this](db::Dataset&) { Q_Solicitacao_CompraAfterInsert(); };

    F_Detalhe_Solicitacao_Direta = new TF_Detalhe_Solicitacao_Direta(*this);
    ppReport1 = std::make_unique<TppRelatorioObservacao>(Q_Observacao_Material);
    ppReport1->beforePrint = [this](report::Report&) { ppReport1BeforePrint(); };

    // Opens maximised; the size also holds where no window manager honours the state.
    if (QScreen* tela = screen()) setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

TF_Solicitacao_Compra_Direta::~TF_Solicitacao_Compra_Direta() {
    // The data-aware controls go before the datasets they watch, which die with this object.
    Q_Material.afterOpen = nullptr;
    Q_Material.afterScroll = nullptr;
    Q_Material.onCalcFields = nullptr;
    Q_Solicitacao_Compra.afterOpen = nullptr;
    Q_Solicitacao_Compra.afterInsert = nullptr;
    delete F_Detalhe_Solicitacao_Direta;
    delete GroupBox2;
    delete Panel4;
    delete GroupBox1;
}

void TF_Solicitacao_Compra_Direta::criaLayout() {
    B_Sair->setToolTip(QStringLiteral("Sair da tela"));
    b_imprime_solicitacao =
        botaoFerramenta(ToolBar1, "b_imprime_solicitacao", QStringLiteral("&Relatório"),
                        QStringLiteral("Exibe filtro para relatório"));
    b_imprime = botaoFerramenta(ToolBar1, "b_imprime", QStringLiteral("&Imprime Resumo"),
                                QStringLiteral("Imprime Resumo"));
    b_cancela = botaoFerramenta(ToolBar1, "b_cancela", QStringLiteral("Ca&ncela"),
                                QStringLiteral("Cancela"));
    // Nothing to print or cancel before the first addition.
    b_imprime->setEnabled(false);
    b_cancela->setEnabled(false);

    // Export of either grid as the buyer sees it.
    b_exporta = botaoFerramenta(ToolBar1, "b_exporta", QStringLiteral("E&xportar"),
                                QStringLiteral("Exporta a grade para planilha ou CSV"));
    b_exporta->setPopupMode(QToolButton::InstantPopup);
    auto* exporta = new QMenu(b_exporta);
    exporta->setObjectName(QStringLiteral("MenuExporta"));
    QAction* Materiais1 = exporta->addAction(QStringLiteral("&Materiais..."));
    Materiais1->setObjectName(QStringLiteral("Materiais1"));
    QAction* Solicitacoes1 = exporta->addAction(QStringLiteral("&Solicitações..."));
    Solicitacoes1->setObjectName(QStringLiteral("Solicitacoes1"));
    b_exporta->setMenu(exporta);
    ui::connectGuarded(Materiais1, &QAction::triggered, this, [this] {
        exportaGrade(*cxGrid1, QStringLiteral("Materiais"), QStringLiteral("Materiais exportados"));
    });
    ui::connectGuarded(Solicitacoes1, &QAction::triggered, this, [this] {
        exportaGrade(*DBGrid2, QStringLiteral("Solicitações"),
                     QStringLiteral("Solicitações exportadas"));
    });

    auto* raiz = new QVBoxLayout(Client);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Filter panel.
    Panel2 = new QWidget(Client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(139);
    auto* filtros = new QHBoxLayout(Panel2);
    auto* codigos = new QGridLayout();
    filtros->addLayout(codigos, 1);

    Label22 = new QLabel(QStringLiteral("Empresa"), Panel2);
    Label22->setObjectName(QStringLiteral("Label22"));
    DBLookupComboBox1 = new QComboBox(Panel2);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setFixedWidth(353);
    codigos->addWidget(Label22, 0, 0);
    codigos->addWidget(DBLookupComboBox1, 0, 1, 1, 3);

    struct Linha {
        const char* rotulo;
        QLineEdit*& edit;
        const char* nomeEdit;
        QToolButton*& botao;
        const char* nomeBotao;
        QLabel*& descricao;
        const char* nomeDescricao;
    };
    Linha linhas[] = {
        {"Material", Edit1, "Edit1", b_material, "b_material", Label5, "Label5"},
        {"Identificação", Edit5, "Edit5", b_identificacao, "b_identificacao", Label18, "Label18"},
        {"Família", Edit2, "Edit2", b_familia, "b_familia", Label6, "Label6"},
        {"Grupo", Edit3, "Edit3", b_grupo, "b_grupo", Label7, "Label7"},
        {"Almoxarifado", Edit4, "Edit4", b_almoxarifado, "b_almoxarifado", Label8, "Label8"},
    };
    int r = 1;
    for (Linha& l : linhas) {
        codigos->addWidget(new QLabel(QString::fromUtf8(l.rotulo), Panel2), r, 0);
        l.edit = editCodigo(Panel2, l.nomeEdit);
        l.botao = BotaoPesquisa(Panel2, l.nomeBotao);
        l.descricao = rotuloDescricao(Panel2, l.nomeDescricao);
        codigos->addWidget(l.edit, r, 1);
        codigos->addWidget(l.botao, r, 2);
        codigos->addWidget(l.descricao, r, 3);
        ++r;
    }
    codigos->setColumnStretch(3, 1);

    GroupBox3 = new QGroupBox(QStringLiteral("Critérios de Seleção: "), Panel2);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* criterios = new QGridLayout(GroupBox3);
    CheckBox2 = new QCheckBox(QStringLiteral("Período"), GroupBox3);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    DateEdit1 = new ui::DBDateEdit(GroupBox3);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new ui::DBDateEdit(GroupBox3);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Materiais que atingiram estoque mínimo"), GroupBox3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    criterios->addWidget(CheckBox2, 0, 0);
    criterios->addWidget(DateEdit1, 0, 1);
    criterios->addWidget(DateEdit2, 0, 2);
    criterios->addWidget(CheckBox1, 1, 0, 1, 3);
    filtros->addWidget(GroupBox3);

    GroupBox5 = new QGroupBox(QStringLiteral(" Classificação XYZ "), Panel2);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    auto* xyz = new QVBoxLayout(GroupBox5);
    Check_X = new QCheckBox(QStringLiteral("X"), GroupBox5);
    Check_Y = new QCheckBox(QStringLiteral("Y"), GroupBox5);
    Check_Z = new QCheckBox(QStringLiteral("Z"), GroupBox5);
    for (QCheckBox* c : {Check_X, Check_Y, Check_Z}) {
        c->setObjectName(QStringLiteral("Check_") + c->text());
        c->setChecked(true);
        xyz->addWidget(c);
    }
    filtros->addWidget(GroupBox5);

    GroupBox6 = new QGroupBox(QStringLiteral("Data Base"), Panel2);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    auto* base = new QVBoxLayout(GroupBox6);
    DateEdit3 = new ui::DBDateEdit(GroupBox6);
    DateEdit3->setObjectName(QStringLiteral("DateEdit3"));
    base->addWidget(DateEdit3);
    filtros->addWidget(GroupBox6);

    b_executa = new QPushButton(QStringLiteral("▶"), Panel2);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setToolTip(QStringLiteral("Executa a consulta"));
    b_executa->setFixedSize(40, 40);
    filtros->addWidget(b_executa);
    raiz->addWidget(Panel2);

    // Tab order as designed: the code edits, the criteria, XYZ, base date, the company.
    QWidget* ordem[] = {
        Edit1,     Edit5,     Edit2,   Edit3,   Edit4,   CheckBox2, DateEdit1,
        DateEdit2, CheckBox1, Check_X, Check_Y, Check_Z, DateEdit3, DBLookupComboBox1};
    for (std::size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // Material grid with its two bands.
    GroupBox2 = new QGroupBox(QStringLiteral("Materiais"), Client);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setMinimumHeight(136);
    auto* materiais = new QVBoxLayout(GroupBox2);
    materiais->setSpacing(0);
    Bandas = new QWidget(GroupBox2);
    Bandas->setObjectName(QStringLiteral("Bandas"));
    Bandas->setFixedHeight(20);
    Banda0 = new QLabel(Bandas);
    Banda0->setObjectName(QStringLiteral("Banda0"));
    Banda1 = new QLabel(QStringLiteral("Sugestão"), Bandas);
    Banda1->setObjectName(QStringLiteral("Banda1"));
    for (QLabel* b : {Banda0, Banda1}) {
        b->setAlignment(Qt::AlignCenter);
        b->setFrameShape(QFrame::Panel);
        b->setFrameShadow(QFrame::Raised);
    }
    cxGrid1 = new ui::DBGrid(GroupBox2);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSortingEnabled(true);  // a title click sorts the rows held in memory
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    cxGrid1->setDataset(&Q_Material);
    cxGrid1->datasetModel()->setHeaderAlignment(Qt::AlignCenter);
    // Code and name stay in view while the figures scroll sideways.
    cxGrid1->setFrozenColumns(2);
    FiltroGrade = new QLineEdit(GroupBox2);
    FiltroGrade->setObjectName(QStringLiteral("FiltroGrade"));
    FiltroGrade->setPlaceholderText(
        QStringLiteral("Filtrar: mostra as linhas em que alguma "
                       "coluna contém o texto"));
    FiltroGrade->setClearButtonEnabled(true);
    FiltroGrade->setToolTip(QStringLiteral("Filtra a grade de materiais (Ctrl+F)"));
    materiais->addWidget(FiltroGrade);
    materiais->addWidget(Bandas);
    materiais->addWidget(cxGrid1, 1);
    StatusGrade = new QLabel(GroupBox2);
    StatusGrade->setObjectName(QStringLiteral("StatusGrade"));
    materiais->addWidget(StatusGrade);
    // The upper pane of the splitter: the materials and what explains the focused one.
    auto* superior = new QWidget(Client);
    auto* colunaSuperior = new QVBoxLayout(superior);
    colunaSuperior->setContentsMargins(0, 0, 0, 0);
    colunaSuperior->setSpacing(0);
    colunaSuperior->addWidget(GroupBox2, 1);
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { ajustaBandas(); });
    connect(cxGrid1->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { ajustaBandas(); });
    connect(cxGrid1->horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this] { ajustaBandas(); });
    connect(FiltroGrade, &QLineEdit::textChanged, this,
            [this] { ui::guarded([this] { aplicaFiltroGrade(); }); });
    // The highlighted row changing without the cursor moving (the filter hid every row, or
    // showed the cursor's again; a click marks its row after moving there) changes what the
    // panel shows too.
    auto segueDestaque = [this] {
        if (materialEmFoco() != painelMaterial_) ui::guarded([this] { mostraMaterialEmFoco(); });
    };
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            segueDestaque);
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, segueDestaque);
    // The buyer's widths and column order outlive a run (a reset would bring the defaults
    // back) and the session (kept with the other preferences).
    connect(cxGrid1->datasetModel(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Only a grid that showed a run holds the buyer's arrangement.
        if (Q_Material.active()) colunasGrade_ = cxGrid1->horizontalHeader()->saveState();
    });
    connect(cxGrid1->datasetModel(), &QAbstractItemModel::modelReset, this, [this] {
        QHeaderView* h = cxGrid1->horizontalHeader();
        if (h->count() == 0) return;
        if (colunasGrade_.isEmpty() && lembraPreferencias_)
            colunasGrade_ =
                Preferencias()->value(QStringLiteral("workbench/colunas")).toByteArray();
        // The kept state holds a sort mark too: restored with sorting off, then cleared, so
        // that a new run stays in name order.
        cxGrid1->setSortingEnabled(false);
        const bool restaurado = !colunasGrade_.isEmpty() && h->restoreState(colunasGrade_);
        h->setSortIndicator(-1, Qt::AscendingOrder);
        cxGrid1->setSortingEnabled(true);
        cxGrid1->syncFrozenColumns();
        if (!restaurado) {
            // Widths as designed, once the columns exist.
            auto aplica = [&](const ColunaGrade& c) {
                const int col = cxGrid1->datasetModel()->columnOf(QString::fromLatin1(c.campo));
                if (col >= 0 && c.largura > 0) h->resizeSection(col, c.largura);
            };
            for (const auto& c : kColunasBanda0) aplica(c);
            for (const auto& c : kColunasBanda1) aplica(c);
            alargaTitulos(cxGrid1);
        }
        ajustaBandas();
    });

    // Detail panel.
    Panel4 = new QWidget(Client);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(143);
    auto* detalhes = new QHBoxLayout(Panel4);
    auto* caixaDetalhes = new QGroupBox(QStringLiteral("Detalhes do Material:"), Panel4);
    auto* grade = new QGridLayout(caixaDetalhes);
    const std::pair<const char*, const char*> valores[] = {
        {"Família", "FAMILIA"},
        {"Grupo", "GRUPO"},
        {"Consumo Mês Anterior", "CONSUMO_MES_ANTERIOR"},
        {"Custo Médio", "CUSTO_MEDIO"},
        {"Ordem Compra Pendente", "QUANTIDADE_PENDENTE"},
        {"Solicitação Pendente", "QUANTIDADE_SOLICITACAO"},
        {"Estoque Máximo", "ESTOQUE_MAXIMO"},
        {"Entradas no Mês", "ENTRADA_MES"},
        {"Cobetura", "Cobertura"},
    };
    int i = 0;
    for (const auto& [rotulo, campo] : valores) {
        auto* texto = new ui::DBText(caixaDetalhes);
        texto->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(campo));
        texto->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: navy; }"));
        texto->bind(&Q_Material, QString::fromLatin1(campo));
        textosPainel_.push_back(texto);
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), caixaDetalhes), i % 5, (i / 5) * 2);
        grade->addWidget(texto, i % 5, (i / 5) * 2 + 1);
        ++i;
    }
    detalhes->addWidget(caixaDetalhes, 1);
    auto* caixaObservacao = new QGroupBox(QStringLiteral("Observação"), Panel4);
    auto* obs = new QVBoxLayout(caixaObservacao);
    DBMemo1 = new ui::DBMemo(caixaObservacao);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->bind(&Q_Observacao_Material, QStringLiteral("OBSERVACAO"));
    obs->addWidget(DBMemo1);
    detalhes->addWidget(caixaObservacao, 1, Qt::AlignTop | Qt::AlignRight);
    Explicacao = new QLabel(Client);
    Explicacao->setObjectName(QStringLiteral("Explicacao"));
    Explicacao->setWordWrap(true);
    Explicacao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    colunaSuperior->addWidget(Explicacao);
    colunaSuperior->addWidget(Panel4);

    // Requisition buttons and list; their behaviour comes with the requisition list.
    Panel3 = new QWidget(Client);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(30);
    auto* botoes = new QHBoxLayout(Panel3);
    botoes->setContentsMargins(4, 2, 4, 2);
    auto botao = [&](const char* nome) {
        auto* b = new QToolButton(Panel3);
        b->setObjectName(QString::fromLatin1(nome));
        b->setEnabled(false);
        botoes->addWidget(b);
        return b;
    };
    b_seleciona = botao("b_seleciona");
    b_seleciona->setText(QStringLiteral("S&elecionar tudo"));
    b_adiciona = botao("b_adiciona");
    b_adiciona->setText(QStringLiteral("&Adiciona"));
    b_remove = botao("b_remove");
    b_remove->setText(QStringLiteral("Re&move"));
    B_Altera = botao("B_Altera");
    B_Altera->setText(QStringLiteral("A&ltera"));
    B_Altera->setToolTip(QStringLiteral("Altera o registro corrente"));
    SpeedButton1 = botao("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("&Todas OBS"));
    b_do_dia = botao("b_do_dia");
    b_do_dia->setText(QStringLiteral("Do &Dia"));
    b_do_dia->setToolTip(QStringLiteral("Lista as solicitações gravadas hoje pelo usuário"));
    b_seleciona->setEnabled(true);
    SpeedButton1->setEnabled(true);
    b_do_dia->setEnabled(true);
    botoes->addStretch(1);
    auto* inferior = new QWidget(Client);
    auto* colunaInferior = new QVBoxLayout(inferior);
    colunaInferior->setContentsMargins(0, 0, 0, 0);
    colunaInferior->setSpacing(0);
    colunaInferior->addWidget(Panel3);

    GroupBox1 = new QGroupBox(QStringLiteral("S&olicitação de Compra"), Client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* lista = new QVBoxLayout(GroupBox1);
    // Several rows may be marked at once: the marked rows are what the summary prints.
    DBGrid2 = new ui::DBGrid(GroupBox1, true);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setShowGrid(true);
    QFont titulos = DBGrid2->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid2->horizontalHeader()->setFont(titulos);
    DBGrid2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid2->setDataset(&Q_Solicitacao_Compra);
    DBGrid2->datasetModel()->setHeaderAlignment(Qt::AlignCenter);
    connect(DBGrid2->datasetModel(), &QAbstractItemModel::modelReset, this, [this] {
        for (const auto& c : kColunasLista) {
            const int col = DBGrid2->datasetModel()->columnOf(QString::fromLatin1(c.campo));
            if (col >= 0) DBGrid2->horizontalHeader()->resizeSection(col, c.largura);
        }
        alargaTitulos(DBGrid2);
    });
    lista->addWidget(DBGrid2);
    colunaInferior->addWidget(GroupBox1, 1);
    // The material grid gets the room by default; the buyer's own split is kept.
    Divisor = new QSplitter(Qt::Vertical, Client);
    Divisor->setObjectName(QStringLiteral("Divisor"));
    Divisor->setChildrenCollapsible(false);
    Divisor->addWidget(superior);
    Divisor->addWidget(inferior);
    Divisor->setStretchFactor(0, 3);
    Divisor->setStretchFactor(1, 1);
    Divisor->setSizes({3000, 1000});
    if (lembraPreferencias_)
        Divisor->restoreState(
            Preferencias()->value(QStringLiteral("workbench/divisor")).toByteArray());
    raiz->addWidget(Divisor, 1);
    BarraStatus = new QStatusBar(Client);
    BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
    BarraStatus->setSizeGripEnabled(false);
    raiz->addWidget(BarraStatus);

    // F5 and Ctrl+Enter run the query from anywhere on the screen.
    Executar1 = new QAction(QStringLiteral("Executa a consulta"), this);
    Executar1->setObjectName(QStringLiteral("Executar1"));
    Executar1->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                             QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    Executar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Executar1);
    connect(Executar1, &QAction::triggered, this, [this] {
        if (b_executa->isEnabled()) b_executa->click();
    });
    // Ctrl+F from anywhere on the screen goes to the filter box over the materials.
    Filtrar1 = new QAction(QStringLiteral("Filtra a grade de materiais"), this);
    Filtrar1->setObjectName(QStringLiteral("Filtrar1"));
    Filtrar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Filtrar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Filtrar1);
    connect(Filtrar1, &QAction::triggered, this, [this] {
        FiltroGrade->setFocus(Qt::ShortcutFocusReason);
        FiltroGrade->selectAll();
    });

    // Handlers.
    ui::connectGuarded(b_executa, &QPushButton::clicked, this, [this] { b_executaClick(); });
    ui::connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    ui::connectGuarded(b_imprime, &QToolButton::clicked, this, [this] { b_imprimeClick(); });
    ui::connectGuarded(b_imprime_solicitacao, &QToolButton::clicked, this,
                       [this] { b_imprime_solicitacaoClick(); });
    ui::connectGuarded(b_adiciona, &QToolButton::clicked, this, [this] { b_adicionaClick(); });
    ui::connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    ui::connectGuarded(b_remove, &QToolButton::clicked, this, [this] { b_removeClick(); });
    ui::connectGuarded(b_seleciona, &QToolButton::clicked, this, [this] { b_selecionaClick(); });
    ui::connectGuarded(b_cancela, &QToolButton::clicked, this, [this] { b_cancelaClick(); });
    ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connectGuarded(b_do_dia, &QToolButton::clicked, this, [this] { b_do_diaClick(); });
    struct Codigo {
        QLineEdit* edit;
        QToolButton* botao;
        void (TF_Solicitacao_Compra_Direta::*saida)();
        void (TF_Solicitacao_Compra_Direta::*clique)();
        void (TF_Solicitacao_Compra_Direta::*tecla)(int);
    };
    const Codigo codigosTela[] = {
        {Edit1, b_material, &TF_Solicitacao_Compra_Direta::Edit1Exit,
         &TF_Solicitacao_Compra_Direta::b_materialClick,
         &TF_Solicitacao_Compra_Direta::Edit1KeyDown},
        {Edit5, b_identificacao, &TF_Solicitacao_Compra_Direta::Edit5Exit,
         &TF_Solicitacao_Compra_Direta::b_identificacaoClick,
         &TF_Solicitacao_Compra_Direta::Edit5KeyDown},
        {Edit2, b_familia, &TF_Solicitacao_Compra_Direta::Edit2Exit,
         &TF_Solicitacao_Compra_Direta::b_familiaClick,
         &TF_Solicitacao_Compra_Direta::Edit2KeyDown},
        {Edit3, b_grupo, &TF_Solicitacao_Compra_Direta::Edit3Exit,
         &TF_Solicitacao_Compra_Direta::b_grupoClick, &TF_Solicitacao_Compra_Direta::Edit3KeyDown},
        {Edit4, b_almoxarifado, &TF_Solicitacao_Compra_Direta::Edit4Exit,
         &TF_Solicitacao_Compra_Direta::b_almoxarifadoClick,
         &TF_Solicitacao_Compra_Direta::Edit4KeyDown},
    };
    for (const Codigo& c : codigosTela) {
        auto saida = c.saida;
        auto clique = c.clique;
        auto tecla = c.tecla;
        ui::onExit(c.edit, [this, saida] { (this->*saida)(); });
        QToolButton* b = c.botao;
        ui::onKey(c.edit, Qt::Key_F3, [this, tecla] { (this->*tecla)(kTeclaF3); });
        ui::connectGuarded(b, &QToolButton::clicked, this, [this, clique] { (this->*clique)(); });
    }
}

void TF_Solicitacao_Compra_Direta::declaraCampos() {
    // Grid columns first, in the grid's order; the rest hidden behind them.
    auto declara = [this](const ColunaGrade& c) {
        db::Field& f = Q_Material.addField(QString::fromLatin1(c.campo), tipoDaColuna(c.campo),
                                           tamanhoDaColuna(c.campo));
        if (*c.titulo) f.setDisplayLabel(QString::fromUtf8(c.titulo));
        f.setReadOnly(true);
    };
    for (const auto& c : kColunasBanda0) declara(c);
    for (const auto& c : kColunasBanda1) declara(c);
    for (const auto& c : kCamposOcultos) {
        db::Field& f = Q_Material.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        f.setVisible(false);
    }
    Q_Material.addCalculatedField(QStringLiteral("Cobertura"), db::FieldType::String, 32)
        .setVisible(false);

    for (const auto& c : kColunasLista) {
        const QString nome = QString::fromLatin1(c.campo);
        const bool texto = nome == QLatin1String("NOME");
        db::Field& f = Q_Solicitacao_Compra.addField(
            nome, texto ? db::FieldType::String : db::FieldType::Float, texto ? 44 : 0);
        f.setDisplayLabel(QString::fromUtf8(c.titulo));
        f.setAlignment(db::Alignment::Center);
    }
    for (const auto& c : kCamposLista)
        Q_Solicitacao_Compra.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho)
            .setVisible(false);

    // Grids over the observations show the text alone.
    Q_Observacao_Material.addField(QStringLiteral("CODIGO_MATERIAL"), db::FieldType::Float)
        .setVisible(false);
    Q_Observacao_Material.addField(QStringLiteral("NOME"), db::FieldType::String, 250)
        .setVisible(false);
    Q_Observacao_Material.addField(QStringLiteral("OBSERVACAO"), db::FieldType::String)
        .setDisplayLabel(QStringLiteral("Observação"));
}

void TF_Solicitacao_Compra_Direta::ajustaBandas() {
    QHeaderView* h = cxGrid1->horizontalHeader();
    const int primeira = cxGrid1->datasetModel()->columnOf(QStringLiteral("OC_PENDENTE"));
    const int x0 = cxGrid1->viewport()->mapTo(GroupBox2, QPoint(0, 0)).x() - Bandas->x();
    if (primeira < 0) {
        Banda0->setGeometry(x0, 0, h->length(), Bandas->height());
        Banda1->hide();
        return;
    }
    // Columns scrolled out of view, or under the frozen ones, take no room in the bands.
    const QTableView* fixas = cxGrid1->frozenView();
    const int inicioVisivel = x0 + (fixas && fixas->isVisible() ? fixas->width() : 0);
    const int direita = x0 + cxGrid1->viewport()->width();
    const int esquerda0 = std::max(x0 + h->sectionViewportPosition(0), x0);
    const int inicio = std::max(x0 + h->sectionViewportPosition(primeira), inicioVisivel);
    Banda0->setGeometry(esquerda0, 0, std::max(inicio - esquerda0, 0), Bandas->height());
    int fim = x0 + h->sectionViewportPosition(primeira);
    for (int c = primeira; c < h->count(); ++c)
        if (!h->isSectionHidden(c)) fim += h->sectionSize(c);
    fim = std::min(fim, direita);
    Banda1->setVisible(fim > inicio);
    Banda1->setGeometry(inicio, 0, std::max(fim - inicio, 0), Bandas->height());
}

db::Value TF_Solicitacao_Compra_Direta::EmpresaEscolhida() const {
    const QVariant v = DBLookupComboBox1->currentData();
    if (!v.isValid()) return {};
    return db::Value(v.toDouble());
}

db::Value TF_Solicitacao_Compra_Direta::EmpresaDoFiltro() const {
    // A combo left blank (no company the user may see is listed) means the current company,
    // as the hidden combo does; a null would count the orders of every company.
    const db::Value escolhida = EmpresaEscolhida();
    return escolhida.isNull() ? EmpresaAtual() : escolhida;
}

void TF_Solicitacao_Compra_Direta::SelecionaEmpresa(const db::Value& codigo) {
    int achado = -1;
    if (!codigo.isNull())
        for (int i = 0; i < DBLookupComboBox1->count(); ++i)
            if (DBLookupComboBox1->itemData(i).toDouble() == codigo.toDouble()) achado = i;
    DBLookupComboBox1->setCurrentIndex(achado);
}

void TF_Solicitacao_Compra_Direta::showEvent(QShowEvent* e) {
    TF_Single_Form::showEvent(e);
    if (e->spontaneous()) return;
    ativacaoPendente_ = true;
    ui::guarded([this] { FormShow(); });
}

bool TF_Solicitacao_Compra_Direta::event(QEvent* e) {
    // Only the first activation after showing counts: coming back from the module's own
    // modal windows is no activation. One that arrives while a run holds the connection (its
    // progress window pumps events) waits for the next.
    if (e->type() == QEvent::WindowActivate && ativacaoPendente_ && !consultando_) {
        ativacaoPendente_ = false;
        ui::guarded([this] { FormActivate(); });
    }
    return TF_Single_Form::event(e);
}

void TF_Solicitacao_Compra_Direta::FormShow() {
    Q_Parametros.close();
    Q_Parametros.open();
    Label5->setText(QStringLiteral("<Todos>"));
    Label6->setText(QStringLiteral("<Todas>"));
    Label7->setText(QStringLiteral("<Todos>"));
    Label8->setText(QStringLiteral("<Todos>"));
    Label18->setText(QStringLiteral("<Todas>"));
    DateEdit3->setDate(RelogioLocal()().date());
    Q_ParametroMateriais.close();
    Q_ParametroMateriais.open();
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        DBLookupComboBox1->addItem(Q_Empresa.field(QStringLiteral("RAZAO_SOCIAL")).asString(),
                                   Q_Empresa.field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    SelecionaEmpresa(EmpresaAtual());

    db::Dataset config(QStringLiteral("Data_Base"));
    config.setSqlText(sql::Q_Configuracao().join(QLatin1Char('\n')));
    config.open();
    const db::Field& flag = config.field(QStringLiteral("Utiliza_Baixa_Solicit_Compra"));
    const bool visivel = !flag.isNull() && flag.asFloat() == 1;
    DBLookupComboBox1->setVisible(visivel);
    Label22->setVisible(visivel);
    restauraFiltros();
}

void TF_Solicitacao_Compra_Direta::FormActivate() {
    const db::Value empresa = EmpresaAtual();
    if (!empresa.isNull() && empresa.toDouble() == 0)
        ui::showMessage(ui::MessageType::Error,
                        QStringLiteral("ATENÇÃO: A empresa conectada é ZERO, mude a conexão "
                                       "para \r\nacessar os dados !"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{B_Altera, b_adiciona, b_remove, b_cancela, b_imprime})
        w->setEnabled(false);
    // The group waits for a family; one kept from the last session already has it.
    bool familia = false;
    try {
        familia = db::strToFloat(Edit2->text()) != 0;
    } catch (const std::exception&) {
    }
    b_grupo->setEnabled(familia);
    Edit3->setEnabled(familia);
    if (!CheckBox2->isChecked()) {
        DateEdit1->setEnabled(false);
        DateEdit2->setEnabled(false);
    }
}

void TF_Solicitacao_Compra_Direta::CheckBox2Click() {
    const bool marcado = CheckBox2->isChecked();
    DateEdit1->setEnabled(marcado);
    DateEdit2->setEnabled(marcado);
    if (!marcado) {
        DateEdit1->setDate(QDate());
        DateEdit2->setDate(QDate());
    }
}

void TF_Solicitacao_Compra_Direta::b_executaClick() {
    // While a run's progress dialog keeps the window alive, nothing starts another.
    if (consultando_) return;
    const QDate hoje = RelogioLocal()().date();

    QDate inicio = hoje, fim = hoje;
    if (CheckBox2->isChecked()) {
        // These checks only warn: the run goes on with the dates as they are.
        inicio = DateEdit1->date();
        fim = DateEdit2->date();
        if (!inicio.isValid() || !fim.isValid()) {
            ui::showMessage(ui::MessageType::Error, QStringLiteral("Período incorreto! "));
            DateEdit1->setFocus();
        }
        if (inicio.isValid() && fim.isValid() && inicio > fim) {
            ui::showMessage(ui::MessageType::Error,
                            QStringLiteral("A Data Final deve ser maior que a Inicial !"));
            DateEdit2->setFocus();
        }
    }

    // The run empties the list: rows never stored are not dropped without asking.
    if (!PodeDescartarLista()) throw db::SilentAbort();
    consultando_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fimConsulta{consultando_};

    // The rows are read aside: the grid keeps the last run's rows until the new ones are in,
    // so a cancelled run leaves it as it was. A filter or statement that fails closes it.
    db::Dataset consulta(Q_Material.connectionAlias());
    db::ResultSet linhas;
    bool concluida = false;
    QElapsedTimer relogio;
    relogio.start();
    try {
        preparaConsulta(consulta, inicio, fim);
        CursorOcupado ocupado;
        concluida = ui::runCancellable(
            this, db::connectionByAlias(consulta.connectionAlias()).driver(),
            QStringLiteral("Consultando os materiais..."), [&] { linhas = consulta.fetch(); });
    } catch (...) {
        Q_Material.close();
        throw;
    }
    if (!concluida) {
        StatusGrade->setText(Q_Material.active()
                                 ? QStringLiteral("Consulta cancelada: a grade mostra a anterior.")
                                 : QStringLiteral("Consulta cancelada."));
        return;
    }

    Q_Material.close();
    // The rows come back in name order: no column title claims the order any more.
    cxGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Q_Material.clearSql();
    for (const QString& linha : consulta.sql()) Q_Material.addSql(linha);
    for (int i = 0; i < consulta.paramCount(); ++i)
        Q_Material.param(consulta.param(i).name()).assign(consulta.param(i));
    Q_Material.open(std::move(linhas));
    // The first run of a session comes in the order the buyer left the grid in.
    if (!ordemInicial_.isEmpty()) {
        const int coluna = cxGrid1->datasetModel()->columnOf(ordemInicial_);
        ordemInicial_.clear();
        if (coluna >= 0) cxGrid1->sortByColumn(coluna, ordemInicialSentido_);
    }
    Limpa_Dados();
    segundosConsulta_ = relogio.elapsed() / 1000.0;
    precos_.clear();
    atualizaStatus();
    cxGrid1->setFocus();
}

void TF_Solicitacao_Compra_Direta::preparaConsulta(db::Dataset& consulta, const QDate& inicio,
                                                   const QDate& fim) const {
    const QDate hoje = RelogioLocal()().date();
    const QDate primeiraData = PrimeiroDiaMesM2(hoje);
    const QDate terceiraData(hoje.year(), hoje.month(), 1);
    QStringList linhas = Q_BacMateriais.sql();
    if (CheckBox2->isChecked()) SubstituiLinhas(linhas, sql::kMarcadorFiltro, sql::filtroPeriodo());
    for (const QString& linha : linhas) consulta.addSql(linha);
    consulta.param(QStringLiteral("data_inicial")).setAsDate(inicio);
    consulta.param(QStringLiteral("data_final")).setAsDate(fim);

    consulta.param(QStringLiteral("estoque")).setAsInteger(CheckBox1->isChecked() ? 1 : 0);
    consulta.param(QStringLiteral("codigo_material")).setAsFloat(db::strToFloat(Edit1->text()));
    const db::Value empresa = EmpresaDoFiltro();
    if (empresa.isNull())
        consulta.param(QStringLiteral("codigo_empresa")).clear();
    else
        consulta.param(QStringLiteral("codigo_empresa")).setAsFloat(empresa.toDouble());
    consulta.param(QStringLiteral("codigo_identificacao"))
        .setAsFloat(db::strToFloat(Edit5->text()));
    consulta.param(QStringLiteral("codigo_familia")).setAsFloat(db::strToFloat(Edit2->text()));
    consulta.param(QStringLiteral("codigo_grupo")).setAsFloat(db::strToFloat(Edit3->text()));
    consulta.param(QStringLiteral("codigo_almoxarifado")).setAsFloat(db::strToFloat(Edit4->text()));
    consulta.param(QStringLiteral("primeira_data")).setAsDate(primeiraData);
    consulta.param(QStringLiteral("TERCEIRA_DATA")).setAsDate(terceiraData);
    // An empty base date goes as null.
    consulta.param(QStringLiteral("PARAMETRO_DATA")).setAsDate(DateEdit3->date());
    consulta.param(QStringLiteral("ANO_SOLICITACAO")).setAsFloat(0);
    consulta.param(QStringLiteral("NUMERO_SOLICITACAO")).setAsFloat(0);
    for (const char* nome : {"X", "Y", "Z"})
        consulta.param(QString::fromLatin1(nome)).setAsString(QString());
    if (Check_X->isChecked()) consulta.param(QStringLiteral("X")).setAsString(QStringLiteral("X"));
    if (Check_Y->isChecked()) consulta.param(QStringLiteral("Y")).setAsString(QStringLiteral("Y"));
    if (Check_Z->isChecked()) consulta.param(QStringLiteral("Z")).setAsString(QStringLiteral("Z"));
    const QDate base = DateEdit3->date();
    consulta.param(QStringLiteral("PARAMETRO_ENT_DATA"))
        .setAsDate(base.isValid() ? QDate(base.year(), base.month(), 1) : QDate());
}

void TF_Solicitacao_Compra_Direta::Q_MaterialAfterOpen() {
    for (const char* nome : kCamposFormatados)
        Q_Material.field(QString::fromLatin1(nome)).setDisplayFormat(kFormatoQuantidade);
    b_adiciona->setEnabled(!Q_Material.isEmpty());
    Q_MaterialAfterScroll();
}

void TF_Solicitacao_Compra_Direta::Q_MaterialAfterScroll() { mostraMaterialEmFoco(); }

db::Bookmark TF_Solicitacao_Compra_Direta::materialEmFoco() const {
    return cxGrid1->highlightedRow() < 0 ? 0 : Q_Material.bookmark();
}

void TF_Solicitacao_Compra_Direta::mostraMaterialEmFoco() {
    // A row the filter hid, or the cursor moved where the grid shows no row: the panel shows
    // no material rather than one the buyer cannot see.
    painelMaterial_ = materialEmFoco();
    const bool visivel = painelMaterial_ != 0;
    for (ui::DBText* texto : textosPainel_) texto->setBlank(!visivel);
    Q_Observacao_Material.close();
    const db::Field& codigo = Q_Material.field(QStringLiteral("CODIGO_MATERIAL"));
    if (!visivel || codigo.isNull())
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).clear();
    else
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).setAsFloat(codigo.asFloat());
    Q_Observacao_Material.param(QStringLiteral("todas")).setAsString(QStringLiteral("N"));
    Q_Observacao_Material.open();
    atualizaExplicacao();
}

void TF_Solicitacao_Compra_Direta::aplicaFiltroGrade() {
    cxGrid1->setFilterText(FiltroGrade->text().trimmed());
    atualizaStatus();
}

void TF_Solicitacao_Compra_Direta::atualizaExplicacao() {
    if (painelMaterial_ == 0) {
        Explicacao->clear();
        return;
    }
    auto v = [this](const char* campo) {
        return Q_Material.field(QString::fromLatin1(campo)).asFloat();
    };
    FigurasSugestao f;
    f.estoque = v("ESTOQUE_ATUAL");
    f.pedidos = v("OC_PENDENTE");
    f.mediaMensal = v("MEDIA_CONSUMO");
    f.leadTimeDias = v("LEAD_TIME");
    f.leadTimeInformado = !Q_Material.field(QStringLiteral("LEAD_TIME")).isNull();
    f.minimo = v("ESTOQUE_MINIMO");
    f.maximo = v("ESTOQUE_MAXIMO");
    f.disponivel = v("DISPONIVEL");
    f.sugestao = v("SUGESTAO_COMPRA");
    f.dataBase = DateEdit3->date();
    Explicacao->setText(TextoExplicacao(f, db::formatSettings()));
}

void TF_Solicitacao_Compra_Direta::atualizaStatus() {
    if (!Q_Material.active()) return;
    const int sugestao = Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).index();
    const int codigo = Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).index();
    // The rows the filter box leaves in view, and what they suggest.
    int linhas = 0;
    double quantidade = 0;
    std::map<qint64, double> sugeridos;
    for (int r = 0; r < Q_Material.rowCount(); ++r) {
        if (cxGrid1->isRowHidden(r)) continue;
        ++linhas;
        const double q = Q_Material.valueAt(r, sugestao).toDouble();
        if (q <= 0) continue;
        quantidade += q;
        sugeridos[Q_Material.valueAt(r, codigo).toInt()] += q;
    }
    // The last purchase price, read once a run for the suggested materials shown.
    std::vector<qint64> faltam;
    for (const auto& [material, q] : sugeridos)
        if (!precos_.count(material)) faltam.push_back(material);
    for (std::size_t i = 0; i < faltam.size(); i += 500) {
        QStringList codigos;
        for (std::size_t j = i; j < std::min(faltam.size(), i + 500); ++j) {
            codigos << QString::number(faltam[j]);
            precos_[faltam[j]] = 0;  // no purchase yet
        }
        db::Dataset precos(QStringLiteral("Data_Base"));
        precos.setSqlText(
            sql::precoUltimaCompra(codigos.join(QLatin1Char(','))).join(QLatin1Char('\n')));
        precos.param(QStringLiteral("data"))
            .setValue(Q_Material.param(QStringLiteral("PARAMETRO_DATA")).value());
        precos.param(QStringLiteral("codigo_empresa"))
            .setValue(Q_Material.param(QStringLiteral("codigo_empresa")).value());
        precos.open();
        for (precos.first(); !precos.eof(); precos.next())
            precos_[static_cast<qint64>(
                precos.field(QStringLiteral("CODIGO_MATERIAL")).asFloat())] =
                precos.field(QStringLiteral("PRECO")).asFloat();
    }
    double valor = 0;
    for (const auto& [material, q] : sugeridos) valor += precos_[material] * q;
    const QString materiais =
        linhas == Q_Material.rowCount()
            ? QStringLiteral("%1 materiais").arg(linhas)
            : QStringLiteral("%1 de %2 materiais (filtro)").arg(linhas).arg(Q_Material.rowCount());
    StatusGrade->setText(QStringLiteral("%1  |  %2 com sugestão  |  quantidade sugerida %3  |  "
                                        "valor pela última compra %4  |  consulta em %5 s")
                             .arg(materiais)
                             .arg(sugeridos.size())
                             .arg(db::formatFloat(kFormatoQuantidade, quantidade),
                                  db::formatFloat(kFormatoQuantidade, valor),
                                  db::formatFloat(QStringLiteral("0.00"), segundosConsulta_)));
}

void TF_Solicitacao_Compra_Direta::mostraStatus(const QString& texto) {
    BarraStatus->showMessage(texto);
}

void TF_Solicitacao_Compra_Direta::exportaGrade(ui::DBGrid& grade, const QString& planilha,
                                                const QString& feito) {
    const QString arquivo = ExportaGrade(this, grade, planilha);
    if (!arquivo.isEmpty())
        mostraStatus(QStringLiteral("%1 para %2").arg(feito, QDir::toNativeSeparators(arquivo)));
}

void TF_Solicitacao_Compra_Direta::Q_MaterialCalcFields() {
    const double consumo = Q_Material.field(QStringLiteral("CONSUMO_MEDIO")).asFloat();
    const double estoque = Q_Material.field(QStringLiteral("ESTOQUE_ATUAL")).asFloat();
    Q_Material.field(QStringLiteral("Cobertura"))
        .setAsString(TextoCobertura(estoque, consumo, db::formatSettings()));
}

void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterOpen() {
    for (const char* nome : kCamposFormatadosLista)
        Q_Solicitacao_Compra.field(QString::fromLatin1(nome)).setDisplayFormat(kFormatoQuantidade);
}

void TF_Solicitacao_Compra_Direta::Limpa_Dados(QObject* /*Sender*/) {
    if (!Q_Solicitacao_Compra.active()) Q_Solicitacao_Compra.open();
    Q_Solicitacao_Compra.first();
    for (int n = Q_Solicitacao_Compra.rowCount(); n > 0; --n) Q_Solicitacao_Compra.remove();
    lidas_.clear();
    AtualizaBotoesLista();
}

bool TF_Solicitacao_Compra_Direta::Gravada(double ano, double numero) const {
    db::Dataset gravada(QStringLiteral("Data_Base"));
    gravada.setSqlText(sql::solicitacaoGravada().join(QLatin1Char('\n')));
    gravada.param(QStringLiteral("ano")).setAsFloat(ano);
    gravada.param(QStringLiteral("numero")).setAsFloat(numero);
    gravada.open();
    return !gravada.isEmpty();
}

bool TF_Solicitacao_Compra_Direta::PodeDescartarLista() {
    db::Dataset& l = Q_Solicitacao_Compra;
    if (!l.active()) return true;
    bool pendente = l.state() == db::DatasetState::Edit || l.state() == db::DatasetState::Insert;
    const int ano = l.field(QStringLiteral("ANO_SOLICITACAO")).index();
    const int numero = l.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    for (int r = 0; r < l.rowCount() && !pendente; ++r)
        pendente = !Gravada(l.valueAt(r, ano).toDouble(), l.valueAt(r, numero).toDouble());
    if (!pendente) return true;
    return ui::showMessage(ui::MessageType::Confirmation,
                           QStringLiteral("Existem solicitações na lista que não foram gravadas. "
                                          "Deseja descartá-las?"),
                           ui::Buttons::YesNo) == ui::Answer::Yes;
}

void TF_Solicitacao_Compra_Direta::AtualizaBotoesLista() {
    const bool linhas = Q_Solicitacao_Compra.active() && !Q_Solicitacao_Compra.isEmpty();
    B_Altera->setEnabled(linhas);
    b_remove->setEnabled(linhas);
}

void TF_Solicitacao_Compra_Direta::AtualizaMaterial(double material) {
    if (!Q_Material.active() || Q_Material.state() != db::DatasetState::Browse) return;
    db::Dataset um(QStringLiteral("Data_Base"));
    for (const QString& linha : Q_Material.sql()) um.addSql(linha);
    for (int i = 0; i < Q_Material.paramCount(); ++i) {
        const db::Param& p = Q_Material.param(i);
        um.param(p.name()).assign(p);
    }
    um.param(QStringLiteral("codigo_material")).setAsFloat(material);
    um.open();
    if (um.isEmpty()) return;
    const db::Bookmark volta = Q_Material.bookmark();
    if (!Q_Material.locate(QStringLiteral("CODIGO_MATERIAL"), {db::Value(material)})) return;
    Q_Material.edit();
    for (int i = 0; i < Q_Material.fieldCount(); ++i) {
        db::Field& f = Q_Material.field(i);
        const db::Field* novo = um.findField(f.name());
        if (f.kind() != db::FieldKind::Data || !novo) continue;
        // The grid's fields refuse the buyer's edits, not this refresh.
        const bool soLeitura = f.readOnly();
        f.setReadOnly(false);
        f.setValue(novo->value());
        f.setReadOnly(soLeitura);
    }
    Q_Material.post();
    if (Q_Material.bookmarkValid(volta)) Q_Material.gotoBookmark(volta);
}

std::optional<SolicitacaoLida> TF_Solicitacao_Compra_Direta::Lida(double ano, double numero) const {
    const auto it = lidas_.find({static_cast<qint64>(ano), static_cast<qint64>(numero)});
    if (it == lidas_.end()) return std::nullopt;
    return it->second;
}

void TF_Solicitacao_Compra_Direta::Lembra(const SolicitacaoLida& gravada) {
    const qint64 ano = gravada.valor(QStringLiteral("ANO_SOLICITACAO")).toInt();
    const qint64 numero = gravada.valor(QStringLiteral("NUMERO_SOLICITACAO")).toInt();
    lidas_[{ano, numero}] = gravada;
}

void TF_Solicitacao_Compra_Direta::CarregaGravada(const SolicitacaoLida& gravada) {
    db::Dataset& l = Q_Solicitacao_Compra;
    const bool editando =
        l.state() == db::DatasetState::Edit || l.state() == db::DatasetState::Insert;
    if (!editando) l.edit();
    for (int i = 0; i < l.fieldCount(); ++i) {
        db::Field& f = l.field(i);
        if (f.kind() == db::FieldKind::Data && gravada.colunas.contains(f.name().toUpper()))
            f.setValue(gravada.valor(f.name()));
    }
    if (!editando) l.post();
}

namespace {

QString solicitacao(double ano, double numero) {
    return QStringLiteral("%1/%2").arg(static_cast<qint64>(numero)).arg(static_cast<qint64>(ano));
}

}  // namespace

ui::Answer TF_Solicitacao_Compra_Direta::ConflitoAoGravar(const ResultadoGravacao& r, double ano,
                                                          double numero) {
    if (r.conflito == Conflito::Removida)
        return ui::showMessage(
            ui::MessageType::Confirmation,
            QStringLiteral("A solicitação de compra %1 foi removida por outro usuário depois que "
                           "você a leu, e nada foi gravado.\r\nDeseja gravá-la de novo com os "
                           "dados desta tela?")
                .arg(solicitacao(ano, numero)),
            ui::Buttons::YesNo);
    const ui::Answer resposta = ui::showMessage(
        ui::MessageType::Warning,
        QStringLiteral("A solicitação de compra %1 foi alterada por outro usuário depois que você "
                       "a leu, e nada foi gravado.\r\nDeseja ver a versão gravada? Respondendo "
                       "Não, a tela mantém os seus dados e gravar de novo substituirá a versão do "
                       "outro usuário.")
            .arg(solicitacao(ano, numero)),
        ui::Buttons::YesNo);
    if (r.gravada) {
        if (resposta == ui::Answer::Yes) CarregaGravada(*r.gravada);
        Lembra(*r.gravada);
    }
    return resposta;
}

void TF_Solicitacao_Compra_Direta::Gravou(double ano, double numero, double material) {
    mostraStatus(QStringLiteral("Solicitação de compra %1 gravada.").arg(solicitacao(ano, numero)));
    // The requisition is stored: a failure to refresh the figures must not read as a failed
    // save.
    try {
        AtualizaMaterial(material);
    } catch (const std::exception&) {
        mostraStatus(QStringLiteral("Solicitação de compra %1 gravada; os números do material "
                                    "não puderam ser atualizados (execute a consulta de novo).")
                         .arg(solicitacao(ano, numero)));
    }
}

void TF_Solicitacao_Compra_Direta::b_do_diaClick() {
    if (!PodeDescartarLista()) throw db::SilentAbort();
    db::Dataset funcionario(QStringLiteral("Data_Base"));
    funcionario.setSqlText(sql::solicitante().join(QLatin1Char('\n')));
    funcionario.param(QStringLiteral("username")).setAsString(UsuarioBanco());
    funcionario.open();
    const db::Field& codigo = funcionario.field(QStringLiteral("CODIGO_FUNCIONARIO"));
    const double requisitante = funcionario.isEmpty() || codigo.isNull() ? 0.0 : codigo.asFloat();

    db::Dataset doDia(QStringLiteral("Data_Base"));
    doDia.setSqlText(sql::solicitacoesDoDia().join(QLatin1Char('\n')));
    const QDate hoje = RelogioLocal()().date();
    doDia.param(QStringLiteral("codigo_funcionario")).setAsFloat(requisitante);
    doDia.param(QStringLiteral("dia")).setAsDate(hoje);
    doDia.param(QStringLiteral("dia_seguinte")).setAsDate(hoje.addDays(1));
    doDia.open();

    db::Dataset& l = Q_Solicitacao_Compra;
    if (l.active()) l.cancel();
    Limpa_Dados();
    // The material's figures, when the material grid holds it, for display and printing.
    const db::Field& materialGrade = Q_Material.field(QStringLiteral("CODIGO_MATERIAL"));
    auto linhaMaterial = [&](double material) {
        if (!Q_Material.active()) return -1;
        for (int r = 0; r < Q_Material.rowCount(); ++r)
            if (Q_Material.valueAt(r, materialGrade.index()).toDouble() == material) return r;
        return -1;
    };
    for (doDia.first(); !doDia.eof(); doDia.next()) {
        l.append();
        for (int i = 0; i < doDia.fieldCount(); ++i) {
            const db::Field& f = doDia.field(i);
            l.field(f.name()).setValue(f.value());
        }
        // The version this buyer now sees, read whole for the next save or removal.
        if (const auto gravada =
                leSolicitacao(db::connectionByAlias(QStringLiteral("Data_Base")),
                              l.field(QStringLiteral("ANO_SOLICITACAO")).asFloat(),
                              l.field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat())) {
            CarregaGravada(*gravada);
            Lembra(*gravada);
        }
        const int r = linhaMaterial(l.field(QStringLiteral("CODIGO_MATERIAL")).asFloat());
        if (r >= 0)
            for (const char* nome : {"ESTOQUE_ATUAL", "MEDIA_CONSUMO", "SUGESTAO_COMPRA"}) {
                const QString n = QString::fromLatin1(nome);
                l.field(n).setValue(Q_Material.valueAt(r, Q_Material.field(n).index()));
            }
        l.post();
    }
    l.first();
    AtualizaBotoesLista();
    const bool linhas = !l.isEmpty();
    b_imprime->setEnabled(linhas);
    b_cancela->setEnabled(linhas || b_cancela->isEnabled());
    DBGrid2->setFocus();
}

void TF_Solicitacao_Compra_Direta::done(int r) {
    // A run under way ends first (its dialog offers to cancel it).
    if (consultando_) return;
    if (!lembraPreferencias_) {
        TF_Single_Form::done(r);
        return;
    }
    const auto preferencias = Preferencias();
    preferencias->setValue(QStringLiteral("workbench/divisor"), Divisor->saveState());
    if (Q_Material.active()) {
        QHeaderView* h = cxGrid1->horizontalHeader();
        preferencias->setValue(QStringLiteral("workbench/colunas"), h->saveState());
        const db::Field* ordem = cxGrid1->datasetModel()->fieldAt(h->sortIndicatorSection());
        if (ordem) {
            preferencias->setValue(QStringLiteral("workbench/ordem"), ordem->name());
            preferencias->setValue(QStringLiteral("workbench/ordemDecrescente"),
                                   h->sortIndicatorOrder() == Qt::DescendingOrder);
        } else {
            preferencias->remove(QStringLiteral("workbench/ordem"));
            preferencias->remove(QStringLiteral("workbench/ordemDecrescente"));
        }
    }
    guardaFiltros(*preferencias);
    TF_Single_Form::done(r);
}

void TF_Solicitacao_Compra_Direta::guardaFiltros(QSettings& p) const {
    p.beginGroup(QStringLiteral("workbench/filtros"));
    const db::Value empresa = EmpresaEscolhida();
    if (empresa.isNull())
        p.remove(QStringLiteral("empresa"));
    else
        p.setValue(QStringLiteral("empresa"), empresa.toDouble());
    p.setValue(QStringLiteral("material"), Edit1->text().trimmed());
    p.setValue(QStringLiteral("identificacao"), Edit5->text().trimmed());
    p.setValue(QStringLiteral("familia"), Edit2->text().trimmed());
    p.setValue(QStringLiteral("grupo"), Edit3->text().trimmed());
    p.setValue(QStringLiteral("almoxarifado"), Edit4->text().trimmed());
    // A date typed half-way is no date to keep.
    auto data = [](const ui::DBDateEdit* e) {
        try {
            return e->date();
        } catch (const std::exception&) {
            return QDate();
        }
    };
    p.setValue(QStringLiteral("periodo"), CheckBox2->isChecked());
    p.setValue(QStringLiteral("inicio"), data(DateEdit1).toString(Qt::ISODate));
    p.setValue(QStringLiteral("fim"), data(DateEdit2).toString(Qt::ISODate));
    p.setValue(QStringLiteral("estoqueMinimo"), CheckBox1->isChecked());
    p.setValue(QStringLiteral("x"), Check_X->isChecked());
    p.setValue(QStringLiteral("y"), Check_Y->isChecked());
    p.setValue(QStringLiteral("z"), Check_Z->isChecked());
    // Today's base date is kept as "the day the screen opens", not as this date.
    const QDate base = data(DateEdit3);
    p.setValue(QStringLiteral("dataBase"),
               base == RelogioLocal()().date() ? QString() : base.toString(Qt::ISODate));
    p.setValue(QStringLiteral("filtroGrade"), FiltroGrade->text());
    p.endGroup();
}

void TF_Solicitacao_Compra_Direta::restauraFiltros() {
    if (!lembraPreferencias_) return;
    const auto p = Preferencias();
    ordemInicial_ = p->value(QStringLiteral("workbench/ordem")).toString();
    ordemInicialSentido_ = p->value(QStringLiteral("workbench/ordemDecrescente")).toBool()
                               ? Qt::DescendingOrder
                               : Qt::AscendingOrder;
    p->beginGroup(QStringLiteral("workbench/filtros"));
    if (p->childKeys().isEmpty()) return;
    auto texto = [&](const char* chave) {
        return p->value(QString::fromLatin1(chave)).toString().trimmed();
    };
    auto marcado = [&](const char* chave, bool padrao) {
        return p->value(QString::fromLatin1(chave), padrao).toBool();
    };
    // A code is taken back only while it still names something the user may choose; any
    // doubt (no number, gone, no permission, a failed lookup) leaves the default.
    auto codigo = [&](const char* chave, QLineEdit* edit, QLabel* rotulo,
                      const std::function<QString(const QString&)>& descricao) {
        const QString v = texto(chave);
        try {
            if (v.isEmpty() || db::strToFloat(v) == 0) return false;
            const QString nome = descricao(v);
            if (nome.isNull()) return false;
            edit->setText(v);
            rotulo->setText(nome);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    auto consulta = [](const QStringList& linhas,
                       const std::vector<std::pair<QString, db::Value>>& valores) {
        auto q = std::make_unique<db::Dataset>(QStringLiteral("Data_Base"));
        q->setSqlText(linhas.join(QLatin1Char('\n')));
        for (const auto& [nome, valor] : valores) q->param(nome).setValue(valor);
        q->open();
        return q;
    };
    auto busca = [](const char* tabela, const char* campo, const char* chave) {
        return [=](const QString& v) {
            const db::Value nome =
                BuscaCampo(QString::fromLatin1(tabela), QString::fromLatin1(campo),
                           QString::fromLatin1(chave), v);
            return nome.isNull() ? QString() : nome.toString();
        };
    };

    // A hidden combo is the current company, whatever was chosen while it showed.
    const QVariant empresa = p->value(QStringLiteral("empresa"));
    if (empresa.isValid() && DBLookupComboBox1->isVisibleTo(this))
        for (int i = 0; i < DBLookupComboBox1->count(); ++i)
            if (DBLookupComboBox1->itemData(i).toDouble() == empresa.toDouble())
                DBLookupComboBox1->setCurrentIndex(i);
    codigo("material", Edit1, Label5, [&](const QString& v) {
        const auto nome =
            consulta(sql::nomeMaterial(), {{QStringLiteral("CODIGO_MATERIAL"), db::Value(v)}});
        const auto permitido = consulta(
            sql::q_validacao(), {{QStringLiteral("cod_material"), db::Value(db::strToFloat(v))}});
        return nome->isEmpty() || permitido->isEmpty() ? QString() : nome->field(0).asString();
    });
    codigo("identificacao", Edit5, Label18,
           busca("ZANTO_MAT.IDENTIFICACAO", "Descricao", "codigo_identificacao"));
    if (codigo("familia", Edit2, Label6, busca("ZANTO_MAT.FAMILIA", "Nome", "codigo_familia")))
        codigo("grupo", Edit3, Label7, [&](const QString& v) {
            const auto grupo =
                consulta(sql::grupoUsuario(),
                         {{QStringLiteral("codigo_familia"), db::Value(Edit2->text().trimmed())},
                          {QStringLiteral("codigo_grupo"), db::Value(v)}});
            if (grupo->isEmpty() || grupo->field(QStringLiteral("SOLICITA_COMPRA")).asFloat() == 0)
                return QString();
            return grupo->field(QStringLiteral("NOME")).asString();
        });
    codigo("almoxarifado", Edit4, Label8,
           busca("ZANTO_MAT.V_ALMOXARIFADO", "Nome", "Codigo_almoxarifado"));

    CheckBox2->setChecked(marcado("periodo", false));
    if (CheckBox2->isChecked()) {
        DateEdit1->setDate(QDate::fromString(texto("inicio"), Qt::ISODate));
        DateEdit2->setDate(QDate::fromString(texto("fim"), Qt::ISODate));
    }
    CheckBox1->setChecked(marcado("estoqueMinimo", false));
    Check_X->setChecked(marcado("x", true));
    Check_Y->setChecked(marcado("y", true));
    Check_Z->setChecked(marcado("z", true));
    const QDate base = QDate::fromString(texto("dataBase"), Qt::ISODate);
    if (base.isValid()) DateEdit3->setDate(base);
    FiltroGrade->setText(p->value(QStringLiteral("filtroGrade")).toString());
}

void TF_Solicitacao_Compra_Direta::reject() {
    if (consultando_) return;
    bool descarta = false;
    ui::guarded([&] { descarta = PodeDescartarLista(); });
    if (descarta) TF_Single_Form::reject();
}

void TF_Solicitacao_Compra_Direta::Q_Solicitacao_CompraAfterInsert() {
    db::Dataset funcionario(QStringLiteral("Data_Base"));
    funcionario.setSqlText(sql::solicitante().join(QLatin1Char('\n')));
    funcionario.param(QStringLiteral("username")).setAsString(UsuarioBanco());
    funcionario.open();
    // No employee for the user (or no values): requester and budget cost object 0.
    auto valor = [&](const char* campo) {
        if (funcionario.isEmpty()) return 0.0;
        const db::Field& f = funcionario.field(QString::fromLatin1(campo));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    Q_Solicitacao_Compra.field(QStringLiteral("CODIGO_OBJETO_CUSTO_ORCAMENTO"))
        .setAsFloat(valor("CODIGO_OBJETO_CUSTO"));
    Q_Solicitacao_Compra.field(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setAsFloat(valor("CODIGO_FUNCIONARIO"));
}

void TF_Solicitacao_Compra_Direta::b_adicionaClick() {
    // The material is the one the buyer sees highlighted; with none (the filter shows no
    // row) there is nothing to add.
    if (cxGrid1->highlightedRow() < 0) throw db::SilentAbort();
    situacao = QStringLiteral("N");
    // Drawn before the checks: a refused material uses a number up.
    Q_Numero_Solicitacao.close();
    Q_Numero_Solicitacao.open();
    const double material = Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    {
        db::Dataset bloqueio(QStringLiteral("Data_Base"));
        bloqueio.setSqlText(sql::materialBloqueado().join(QLatin1Char('\n')));
        bloqueio.param(QStringLiteral("codigo_material")).setAsFloat(material);
        bloqueio.open();
        if (!bloqueio.isEmpty())
            recusa(
                QStringLiteral("Não é possível realizar esta operação com um material bloqueado !"),
                nullptr);
    }
    std::int64_t confirmaCompra = 0;
    {
        db::Dataset liberacao(QStringLiteral("Data_Base"));
        liberacao.setSqlText(sql::liberacaoCompra().join(QLatin1Char('\n')));
        liberacao.param(QStringLiteral("material")).setAsFloat(material);
        liberacao.open();
        if (liberacao.isEmpty() || liberacao.field(QStringLiteral("Data_visto")).isNull())
            recusa(QStringLiteral("ATENÇÃO: Este material não está liberado para compra.\rPor "
                                  "favor entre em contato com o Departamento de Compras."),
                   nullptr);
        if (liberacao.field(QStringLiteral("EFETUA_COMPRA")).asFloat() == 0)
            recusa(QStringLiteral("ATENÇÃO: De acordo com a identificação deste material, ele "
                                  "não está liberado para compra ! "),
                   nullptr);
        confirmaCompra = liberacao.field(QStringLiteral("CONFIRMA_COMPRA")).asInteger();
    }

    db::Dataset& l = Q_Solicitacao_Compra;
    l.append();
    db::Field& aprovado = l.field(QStringLiteral("APROVADO"));
    if (aprovado.asString().isEmpty()) {
        if (confirmaCompra == 0) aprovado.setAsString(QStringLiteral("S"));
        if (confirmaCompra == 1) aprovado.setAsString(QStringLiteral("P"));
    }
    for (const char* campo : {"CODIGO_MATERIAL", "NOME", "ESTOQUE_ATUAL", "MEDIA_CONSUMO",
                              "SUGESTAO_COMPRA", "CODIGO_UNIDADE_MEDIDA"}) {
        const QString nome = QString::fromLatin1(campo);
        l.field(nome).setValue(Q_Material.field(nome).value());
    }
    l.field(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    // Without a warehouse filter the requisition goes to the material's own warehouse: a
    // warehouse 0 belongs to no company and the save would refuse it.
    const double filtroAlmoxarifado = db::strToFloat(Edit4->text());
    l.field(QStringLiteral("CODIGO_ALMOXARIFADO"))
        .setAsFloat(filtroAlmoxarifado != 0
                        ? filtroAlmoxarifado
                        : Q_Material.field(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat());
    l.field(QStringLiteral("NUMERO_SOLICITACAO"))
        .setValue(Q_Numero_Solicitacao.field(QStringLiteral("NUMERO")).value());
    const QDate hoje = RelogioLocal()().date();
    l.field(QStringLiteral("ANO_SOLICITACAO")).setAsString(QString::number(hoje.year()));
    l.field(QStringLiteral("CODIGO_EMPENHO")).setAsFloat(0);
    l.field(QStringLiteral("DATA")).setAsDate(hoje);
    const QString previsao = F_Detalhe_Solicitacao_Direta->DBDateEdit2->displayText();
    if (previsao != QLatin1String("  /  /    "))
        l.field(QStringLiteral("PREVISAO_ENTREGA")).setAsString(previsao);
    l.field(QStringLiteral("TIPO")).setAsFloat(1);
    l.field(QStringLiteral("FORMA")).setAsFloat(1);
    l.field(QStringLiteral("PRIORIDADE")).setAsFloat(0);
    const bool digitaQuantidade =
        Q_ParametroMateriais.field(QStringLiteral("visualiza_sugestao_compra")).asFloat() != 0;
    l.field(QStringLiteral("QUANTIDADE"))
        .setAsFloat(
            digitaQuantidade ? 0.0 : Q_Material.field(QStringLiteral("SUGESTAO_COMPRA")).asFloat());
    l.post();
    ui::execModal(*F_Detalhe_Solicitacao_Direta);

    for (QWidget* w : std::initializer_list<QWidget*>{b_adiciona, b_cancela, b_imprime})
        w->setEnabled(true);
    AtualizaBotoesLista();
    cxGrid1->setFocus();
}

void TF_Solicitacao_Compra_Direta::B_AlteraClick() {
    situacao = QStringLiteral("A");
    // With nothing in the list, or no row highlighted, there is no row to alter.
    if (!Q_Solicitacao_Compra.active() || Q_Solicitacao_Compra.isEmpty() ||
        DBGrid2->highlightedRow() < 0)
        return;
    // The detail screen reads the family, group and mark of the focused material: the
    // material grid follows the row being altered when it lists that material.
    const db::Value material =
        Q_Solicitacao_Compra.field(QStringLiteral("CODIGO_MATERIAL")).value();
    const db::Bookmark antes = Q_Material.active() ? Q_Material.bookmark() : 0;
    if (Q_Material.active() && !material.isNull() &&
        Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).value() != material)
        Q_Material.locate(QStringLiteral("CODIGO_MATERIAL"), {material});
    ui::execModal(*F_Detalhe_Solicitacao_Direta);
    // A material the filter box hides does not stay focused unseen: the grid goes back to the
    // row it showed.
    if (Q_Material.active() && cxGrid1->highlightedRow() < 0 && Q_Material.bookmarkValid(antes))
        Q_Material.gotoBookmark(antes);
    AtualizaBotoesLista();
}

void TF_Solicitacao_Compra_Direta::b_removeClick() {
    db::Dataset& l = Q_Solicitacao_Compra;
    // Only the row the buyer sees highlighted is removed.
    if (!l.active() || l.isEmpty() || DBGrid2->highlightedRow() < 0) return;
    const double numero = l.field(QStringLiteral("NUMERO_SOLICITACAO")).asFloat();
    const double ano = l.field(QStringLiteral("ANO_SOLICITACAO")).asFloat();
    const double material = l.field(QStringLiteral("CODIGO_MATERIAL")).asFloat();
    // A stored requisition is deleted from the database: never without the buyer's word.
    if (ui::showMessage(ui::MessageType::Confirmation,
                        QStringLiteral("Deseja remover a solicitação de compra %1?")
                            .arg(solicitacao(ano, numero)),
                        ui::Buttons::YesNo) != ui::Answer::Yes)
        throw db::SilentAbort();
    const std::optional<SolicitacaoLida> lida = Lida(ano, numero);
    const ResultadoGravacao r =
        removeSolicitacao(db::connectionByAlias(QStringLiteral("Data_Base")), ano, numero, lida);
    if (r.conflito == Conflito::Alterada) {
        // Nothing removed: the list shows what is stored now, for the buyer to decide again.
        if (r.gravada) {
            CarregaGravada(*r.gravada);
            Lembra(*r.gravada);
        }
        ui::showMessage(ui::MessageType::Warning,
                        QStringLiteral("A solicitação de compra %1 foi alterada por outro usuário "
                                       "depois que você a leu, e não foi removida.\r\nA lista "
                                       "mostra agora a versão gravada.")
                            .arg(solicitacao(ano, numero)));
        throw db::SilentAbort();
    }
    if (r.conflito == Conflito::Removida)
        ui::showMessage(ui::MessageType::Information,
                        QStringLiteral("A solicitação de compra %1 já havia sido removida por "
                                       "outro usuário.")
                            .arg(solicitacao(ano, numero)));
    lidas_.erase({static_cast<qint64>(ano), static_cast<qint64>(numero)});
    l.remove();
    l.first();
    AtualizaBotoesLista();
    if (r.apagou || r.conflito == Conflito::Removida) {
        mostraStatus(
            QStringLiteral("Solicitação de compra %1 removida.").arg(solicitacao(ano, numero)));
        AtualizaMaterial(material);
    }
}

void TF_Solicitacao_Compra_Direta::b_selecionaClick() {
    if (Q_Solicitacao_Compra.active()) DBGrid2->sync()->selectAllRows();
}

void TF_Solicitacao_Compra_Direta::b_cancelaClick() {
    if (!PodeDescartarLista()) throw db::SilentAbort();
    if (Q_Solicitacao_Compra.active()) Q_Solicitacao_Compra.cancel();
    Limpa_Dados();
    Q_Material.close();
    ui::showMessage(ui::MessageType::Information, QStringLiteral("Operação cancelada !"));
    for (QWidget* w : std::initializer_list<QWidget*>{B_Altera, b_adiciona, b_remove, b_imprime})
        w->setEnabled(false);
    Edit1->setFocus();
}

void TF_Solicitacao_Compra_Direta::SpeedButton1Click() {
    TF_Solicitacao_Compra_Direta_Observacao dialogo(this, Q_Observacao_Material);
    Q_Observacao_Material.close();
    const db::Field& codigo = Q_Material.field(QStringLiteral("CODIGO_MATERIAL"));
    if (materialEmFoco() == 0 || codigo.isNull())
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).clear();
    else
        Q_Observacao_Material.param(QStringLiteral("codigo_material")).setAsFloat(codigo.asFloat());
    Q_Observacao_Material.param(QStringLiteral("todas")).setAsString(QStringLiteral("S"));
    Q_Observacao_Material.open();
    dialogo.Imprime = [this](QWidget* dono) {
        // The preview lives only while it is shown, also when it fails.
        TF_Preview preview(dono);
        preview.Execute(*ppReport1);
    };
    ui::execModal(dialogo);
}

void TF_Solicitacao_Compra_Direta::ppReport1BeforePrint() {
    // The logo is read once for the life of the screen; a logo that fails to load is left out.
    if (!ppReport1->ppImage1->enabled || ppReport1->ppImage1->tag != 0) return;
    ppReport1->ppImage1->tag = 1;
    try {
        ppReport1->ppImage1->image = LogotipoEmpresa();
    } catch (...) {
    }
}

void TF_Solicitacao_Compra_Direta::b_imprimeClick() {
    // Whatever happens to the print, the list's buttons come back.
    struct Reabilita {
        TF_Solicitacao_Compra_Direta& t;
        ~Reabilita() {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{t.b_adiciona, t.B_Altera, t.b_cancela, t.b_remove})
                w->setEnabled(true);
        }
    };
    const std::vector<int> marcadas = DBGrid2->sync()->selectedRows();
    if (marcadas.empty()) {
        ui::showMessage(ui::MessageType::Error,
                        QStringLiteral("É necessário selecionar as solicitações !"));
        DBGrid2->setFocus();
        throw db::SilentAbort();
    }
    // The list read in its order without moving its cursor: the row the buyer has in view
    // stays the current one.
    QString numeros;
    int contados = 0;
    const db::Dataset& l = Q_Solicitacao_Compra;
    const int numero = l.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    for (int r = 0; r < l.rowCount(); ++r) {
        if (!std::binary_search(marcadas.begin(), marcadas.end(), r)) continue;
        numeros += l.valueAt(r, numero).toString();
        if (++contados < static_cast<int>(marcadas.size())) numeros += QLatin1Char(',');
    }
    Reabilita reabilita{*this};
    TF_Relatorio_Solicitacao_Compra F_Relatorio_Solicitacao_Compra(Q_Solicitacao_Compra);
    F_Relatorio_Solicitacao_Compra.Q_Relatorio.addSql(
        QStringLiteral("AND NUMERO_SOLICITACAO IN (") + numeros + QLatin1Char(')'));
    F_Relatorio_Solicitacao_Compra.Q_Relatorio.open();
    F_Relatorio_Solicitacao_Compra.Preview(this);
}

void TF_Solicitacao_Compra_Direta::b_imprime_solicitacaoClick() {
    TF_Rel_Solicitacao_Material_Compra F_Rel_Solicitacao_Material_Compra(this);
    // The current month and the workbench's company and warehouse: the first "Visualiza"
    // needs nothing typed.
    auto& filtro = F_Rel_Solicitacao_Material_Compra;
    const QDate hoje = RelogioLocal()().date();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    filtro.DateEdit1->setDate(inicio);
    filtro.DateEdit2->setDate(inicio.addMonths(1).addDays(-1));
    const db::Value empresa = EmpresaDoFiltro();
    filtro.Edit3->setValue(empresa.isNull() ? 0.0 : empresa.toDouble());
    ui::guarded([&] { filtro.Edit3Exit(); });
    double almoxarifado = 0;
    ui::guarded([&] { almoxarifado = db::strToFloat(Edit4->text()); });
    filtro.Edit4->setValue(almoxarifado);
    ui::guarded([&] { filtro.Edit4Exit(); });
    ui::execModal(F_Rel_Solicitacao_Material_Compra);
}

void TF_Solicitacao_Compra_Direta::pesquisa(QLineEdit* edit, const QString& sql,
                                            void (TF_Solicitacao_Compra_Direta::*saida)(),
                                            const QString& titulo) {
    edit->setFocus();
    F_PesquisaGlobal2->Titulo = titulo;
    const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    edit->setText(v.toString());
    (this->*saida)();
}

void TF_Solicitacao_Compra_Direta::b_materialClick() {
    pesquisa(Edit1, sql::pesquisaMaterial(), &TF_Solicitacao_Compra_Direta::Edit1Exit,
             QStringLiteral("Material"));
}
void TF_Solicitacao_Compra_Direta::b_identificacaoClick() {
    pesquisa(Edit5, sql::pesquisaIdentificacao(), &TF_Solicitacao_Compra_Direta::Edit5Exit,
             QStringLiteral("Identificação"));
}
void TF_Solicitacao_Compra_Direta::b_familiaClick() {
    pesquisa(Edit2, sql::pesquisaFamilia(), &TF_Solicitacao_Compra_Direta::Edit2Exit,
             QStringLiteral("Família"));
}
void TF_Solicitacao_Compra_Direta::b_grupoClick() {
    // Converted first, so the statement carries only a number.
    const qint64 familia = db::strToCode(Edit2->text());
    pesquisa(Edit3, sql::pesquisaGrupo(familia), &TF_Solicitacao_Compra_Direta::Edit3Exit,
             QStringLiteral("Grupo"));
}
void TF_Solicitacao_Compra_Direta::b_almoxarifadoClick() {
    pesquisa(Edit4, sql::pesquisaAlmoxarifado(), &TF_Solicitacao_Compra_Direta::Edit4Exit,
             QStringLiteral("Almoxarifado"));
}

void TF_Solicitacao_Compra_Direta::Edit1KeyDown(int key) {
    if (key == kTeclaF3) b_material->click();
}
void TF_Solicitacao_Compra_Direta::Edit5KeyDown(int key) {
    if (key == kTeclaF3) b_identificacao->click();
}
void TF_Solicitacao_Compra_Direta::Edit2KeyDown(int key) {
    if (key == kTeclaF3) b_familia->click();
}
void TF_Solicitacao_Compra_Direta::Edit3KeyDown(int key) {
    if (key == kTeclaF3) b_grupo->click();
}
void TF_Solicitacao_Compra_Direta::Edit4KeyDown(int key) {
    if (key == kTeclaF3) b_almoxarifado->click();
}

void TF_Solicitacao_Compra_Direta::Edit1Exit() {
    const double codigo = db::strToFloat(Edit1->text());
    if (codigo == 0) {
        Label5->setText(QStringLiteral("<Todos>"));
        return;
    }
    db::Dataset nome(QStringLiteral("Data_Base"));
    nome.setSqlText(sql::nomeMaterial().join(QLatin1Char('\n')));
    nome.param(QStringLiteral("CODIGO_MATERIAL")).setAsString(Edit1->text().trimmed());
    nome.open();
    if (nome.isEmpty()) recusa(QStringLiteral("Material inexistente!"), Edit1);
    q_validacao.close();
    q_validacao.param(QStringLiteral("cod_material")).setAsFloat(codigo);
    q_validacao.open();
    if (q_validacao.isEmpty())
        recusa(QStringLiteral("Usuário conectado não tem permissão para solicitar compra deste "
                              "Material. Verificar permissão \"Solicitar Compra\" no cadastro de "
                              "grupos de Família!"),
               Edit1);
    Label5->setText(nome.field(0).asString());
}

void TF_Solicitacao_Compra_Direta::Edit5Exit() {
    if (db::strToFloat(Edit5->text()) == 0) {
        Label18->setText(QStringLiteral("<Todos>"));
        return;
    }
    Label18->setText(BuscaCampo(QStringLiteral("ZANTO_MAT.IDENTIFICACAO"),
                                QStringLiteral("Descricao"), QStringLiteral("codigo_identificacao"),
                                Edit5->text())
                         .toString());
}

void TF_Solicitacao_Compra_Direta::Edit2Exit() {
    if (db::strToFloat(Edit2->text()) == 0) {
        Label6->setText(QStringLiteral("<Todas>"));
        return;
    }
    Label6->setText(BuscaCampo(QStringLiteral("ZANTO_MAT.FAMILIA"), QStringLiteral("Nome"),
                               QStringLiteral("codigo_familia"), Edit2->text())
                        .toString());
    Edit3->setEnabled(true);
    b_grupo->setEnabled(true);
    Edit3->setFocus();
}

void TF_Solicitacao_Compra_Direta::Edit3Exit() {
    if (db::strToFloat(Edit3->text()) == 0) {
        Label7->setText(QStringLiteral("<Todos>"));
        return;
    }
    db::Dataset grupo(QStringLiteral("Data_Base"));
    grupo.setSqlText(sql::grupoUsuario().join(QLatin1Char('\n')));
    grupo.param(QStringLiteral("codigo_familia")).setAsString(Edit2->text().trimmed());
    grupo.param(QStringLiteral("codigo_grupo")).setAsString(Edit3->text().trimmed());
    grupo.open();
    if (grupo.isEmpty()) recusa(QStringLiteral("Grupo inexistente !"), Edit3);
    if (grupo.field(QStringLiteral("SOLICITA_COMPRA")).asFloat() == 0)
        recusa(QStringLiteral("Usuário conectado não tem permissão para solicitar compra deste "
                              "grupo de família!"),
               Edit3);
    Label7->setText(grupo.field(QStringLiteral("NOME")).asString());
}

void TF_Solicitacao_Compra_Direta::Edit4Exit() {
    if (db::strToFloat(Edit4->text()) == 0) {
        Label8->setText(QStringLiteral("<Todos>"));
        return;
    }
    const db::Value nome =
        BuscaCampo(QStringLiteral("ZANTO_MAT.V_ALMOXARIFADO"), QStringLiteral("Nome"),
                   QStringLiteral("Codigo_almoxarifado"), Edit4->text());
    if (nome.isNull()) {
        ui::showMessage(ui::MessageType::Error,
                        QStringLiteral("Almoxarifado não cadastrado ou inativo no Sistema!"));
        Edit4->clear();
        throw db::SilentAbort();
    }
    Label8->setText(nome.toString());
}

}  // namespace zanto::module
