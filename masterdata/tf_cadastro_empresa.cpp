/*
 * Builds the company list screen and its detail dialog. The list's Main_CDS runs a filtered query,
 * and the filter fills its :codigo and :nome parameters from the two edits. Insert, change and
 * delete go through TkxDataControl, which creates TF_CadastroEmpresaDetalhe on the same data set.
 * The detail dialog binds each edit to a column of that data set. It also looks up the list's data
 * control among its parent's children to wire its Grava and Novo buttons.
 */
#include "masterdata/tf_cadastro_empresa.h"

#include "framework/conjunto_editavel.h"
#include "framework/pesquisas_modulo.h"
#include "framework/tf_pesquisa_global7.h"
#include "framework/tkx_data_control.h"
#include "framework/tkx_db_edit.h"
#include "framework/tkx_filtro.h"
#include "framework/tkx_pesquisa.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A null :codigo drops the code condition. A null or empty :nome becomes '', and LIKE '%%' then
// matches every name. Matching ignores case, so "agro" finds "COOP AGRO SUL". The casts give the
// parameters a type for the IS NULL tests.
const QString kLista = QStringLiteral(
    "SELECT codigo_empresa, razao_social, nome_fantasia, cgc, cidade, uf FROM velta_fis.empresa "
    "WHERE (CAST(:codigo AS integer) IS NULL OR codigo_empresa = CAST(:codigo AS integer)) "
    "AND upper(razao_social) LIKE '%' || upper(coalesce(CAST(:nome AS text), '')) || '%' "
    "ORDER BY codigo_empresa");
// Each column is aliased to the title the lookup shows.
const QString kPesquisa = QStringLiteral(
    "SELECT codigo_empresa AS \"Código\", razao_social AS \"Razão Social\", cidade AS \"Cidade\" "
    "FROM velta_fis.empresa");
}  // namespace

TF_CadastroEmpresa::TF_CadastroEmpresa(QWidget* parent) : TCF_EntryGrid7(parent) {
    setObjectName(QStringLiteral("F_CadastroEmpresa"));
    setWindowTitle(QStringLiteral("Empresas"));

    kxFiltro = new TkxFiltro(Corpo);
    edtCodigo = new QLineEdit;
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(70);
    kxPesquisaEmpresa = new TkxPesquisa;
    lblEmpresa = new QLabel;
    lblEmpresa->setMinimumWidth(200);
    edtNome = new QLineEdit;
    edtNome->setObjectName(QStringLiteral("edtNome"));
    kxFiltro->adiciona(edtCodigo, QStringLiteral("Empresa:"));
    kxFiltro->adiciona(kxPesquisaEmpresa);
    kxFiltro->adiciona(lblEmpresa);
    kxFiltro->adiciona(edtNome, QStringLiteral("Razão social:"));
    kxPesquisaEmpresa->SQL = kPesquisa;
    kxPesquisaEmpresa->Default = 2;
    kxPesquisaEmpresa->Description = lblEmpresa;
    kxPesquisaEmpresa->setReturn(edtCodigo);
    kxFiltro->MainTable = Main_CDS;
    kxFiltro->ShowMessage = true;
    kxFiltro->MsgNotFound = QStringLiteral("Nenhuma empresa encontrada.");
    kxFiltro->setHintButton(QStringLiteral("Localiza as empresas do filtro (F9)"));
    // An empty or non-numeric code, such as "12a", is bound as a typed null int, which leaves the
    // code condition out. The name is trimmed before it is bound.
    kxFiltro->OnParam = [this](ConjuntoEditavel& t) {
        bool ok = false;
        const int codigo = edtCodigo->text().toInt(&ok);
        t.param(QStringLiteral("codigo"), ok ? QVariant(codigo) : QVariant(QMetaType::fromType<int>()));
        t.param(QStringLiteral("nome"), edtNome->text().trimmed());
    };
    layoutCorpo()->insertWidget(0, kxFiltro);

    Main_CDS->defineSql(kLista);
    // Starts with a null code and an empty name, so the first open lists every company.
    Main_CDS->param(QStringLiteral("codigo"), QVariant(QMetaType::fromType<int>()));
    Main_CDS->param(QStringLiteral("nome"), QString());
    Main_CDS->defineTabela(QStringLiteral("velta_fis.empresa"));
    // Titles are assigned by position and must follow the column order of kLista. The loop stops
    // at whichever list is shorter.
    Main_CDS->aposAbrir = [](ConjuntoEditavel& c) {
        SetFlagKey(c, {QStringLiteral("codigo_empresa")});
        const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Razão Social"),
                                     QStringLiteral("Nome Fantasia"), QStringLiteral("CNPJ"),
                                     QStringLiteral("Cidade"), QStringLiteral("UF")};
        for (int i = 0; i < titulos.size() && i < c.campos().size(); ++i)
            c.campo(c.campos()[i].nome).titulo = titulos[i];
    };
    // Column widths are refitted after every open, so filtered results size to their own contents.
    connect(Main_CDS, &ConjuntoEditavel::abriu, this, [this] { Main_Grid->resizeColumnsToContents(); });

    kxDataControl = new TkxDataControl(this);
    kxDataControl->MainTable = Main_CDS;
    kxDataControl->FormDetail = [this](QWidget* pai) -> QDialog* {
        return new TF_CadastroEmpresaDetalhe(Main_CDS, pai);
    };
    // Must match the object name the detail dialog gives edtRazaoSocial; renaming either one
    // breaks the link.
    kxDataControl->FirstTabField = QStringLiteral("edtRazaoSocial");
    kxDataControl->setButtonInsert(B_Novo);
    kxDataControl->setButtonEdit(B_Altera);
    kxDataControl->setButtonDelete(B_Exclui);
    connect(B_Localiza, &QToolButton::clicked, this, &TF_CadastroEmpresa::localiza);
    // A double-click goes through the Altera button, so it follows exactly the same path as
    // clicking it.
    connect(Main_Grid, &QTableView::doubleClicked, B_Altera, &QToolButton::click);
    resize(900, 520);
}

// Returns silently when there is no global search or when Open returns false. Otherwise codigo
// holds the chosen code. When Main_CDS finds that code, the grid selects column 0 of the located
// row; when it does not, the selection stays as it was.
void TF_CadastroEmpresa::localiza() {
    QVariant codigo;
    if (!F_PesquisaGlobal7 || !F_PesquisaGlobal7->Open(kPesquisa, 1, codigo, QStringLiteral("Código"),
                                                        EstiloPesquisa::pgWordSearch, 3, 2))
        return;
    if (Main_CDS->localiza(QStringLiteral("codigo_empresa"), codigo))
        Main_Grid->setCurrentIndex(Main_CDS->index(Main_CDS->linhaAtual(), 0));
}

TF_CadastroEmpresaDetalhe::TF_CadastroEmpresaDetalhe(ConjuntoEditavel* empresas, QWidget* parent)
    : TCF_DetailGrid7(parent) {
    setObjectName(QStringLiteral("F_CadastroEmpresaDetalhe"));
    setWindowTitle(QStringLiteral("Empresa"));
    // Each edit is bound to a column of the list's data set, so typing changes the row that
    // TkxDataControl put into insert or edit.
    const auto campo = [&](const QString& nome, const QString& coluna) {
        auto* e = new TkxDBEdit(Corpo);
        e->setObjectName(nome);
        e->defineCampo(empresas, coluna);
        return e;
    };
    edtCodigoEmpresa = campo(QStringLiteral("edtCodigoEmpresa"), QStringLiteral("codigo_empresa"));
    edtCodigoEmpresa->Number = true;
    edtRazaoSocial = campo(QStringLiteral("edtRazaoSocial"), QStringLiteral("razao_social"));
    edtNomeFantasia = campo(QStringLiteral("edtNomeFantasia"), QStringLiteral("nome_fantasia"));
    edtCgc = campo(QStringLiteral("edtCgc"), QStringLiteral("cgc"));
    edtCgc->Types = TkxDBEdit::Tipo::Cnpj;
    edtCgc->Validate = true;
    edtCidade = campo(QStringLiteral("edtCidade"), QStringLiteral("cidade"));
    edtUf = campo(QStringLiteral("edtUf"), QStringLiteral("uf"));
    // UF is limited to 2 characters.
    edtUf->setMaxLength(2);
    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Código:"), edtCodigoEmpresa);
    formulario->addRow(QStringLiteral("Razão social:"), edtRazaoSocial);
    formulario->addRow(QStringLiteral("Nome fantasia:"), edtNomeFantasia);
    formulario->addRow(QStringLiteral("CNPJ:"), edtCgc);
    formulario->addRow(QStringLiteral("Cidade:"), edtCidade);
    formulario->addRow(QStringLiteral("UF:"), edtUf);
    layoutCorpo()->addLayout(formulario);
    layoutCorpo()->addStretch();

    // findChild searches all of the parent's descendants by type. With no parent, or no data
    // control among them, Grava and Novo stay unwired here.
    auto* controle = parent ? parent->findChild<TkxDataControl*>() : nullptr;
    if (controle) {
        controle->setButtonPost(B_Grava);
        connect(B_Novo, &QToolButton::clicked, controle, &TkxDataControl::gravaEInsere);
    }
    resize(480, 260);
}
