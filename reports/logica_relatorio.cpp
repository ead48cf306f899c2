/*
 * Provides the machinery shared by the reports: captions split into code and title, parameter
 * handling, query running, header defaults and a registry that builds report logic by export name.
 * `geraRelatorio` drives one run. It creates the logic from the registry, applies each parameter
 * once, validates and calls `roda`. It then writes the CSV from the main data and the PDF from the
 * assembled report, each into a temporary file that is renamed over its target only at the end.
 * Factories and variants live in two function-local static maps, filled by `registra` and
 * `guardaVariante`.
 */
#include "reports/logica_relatorio.h"

#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"
#include "reports/exporta_csv.h"
#include "reports/montador_relatorio.h"
#include "reports/pdf_relatorio.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <map>

QString VarianteRelatorio::codigo() const {
    // A code is kept only when " - " follows a prefix of at most five characters starting with R:
    // "R123 - Vendas" gives R123, while "Vendas - Diário" gives none.
    const int traco = legenda.indexOf(QStringLiteral(" - "));
    const QString antes = legenda.left(traco);
    return traco > 0 && antes.size() <= 5 && antes.startsWith(QLatin1Char('R')) ? antes : QString();
}

QString VarianteRelatorio::titulo() const {
    const QString c = codigo();
    // Drops the code and the three-character separator: "R123 - Vendas" gives "Vendas".
    return (c.isEmpty() ? legenda : legenda.mid(c.size() + 3)).trimmed();
}

LogicaRelatorio::LogicaRelatorio(VarianteRelatorio variante, std::vector<Parametro> parametros)
    : variante_(std::move(variante)), filtros_(std::move(parametros)) {
    // Order matters: the visible filters are chosen, their defaults set, then the variant's fixed
    // values override those defaults.
    filtros_.mostraSo(variante_.filtros);
    valores_ = filtros_.padroes();
    for (auto it = variante_.fixos.cbegin(); it != variante_.fixos.cend(); ++it)
        valores_.define(it.key(), it.value());
}

void LogicaRelatorio::defineParametro(const QString& nome, const QString& valor) {
    const Parametro* p = filtros_.procura(nome);
    // An unknown name fails with the list of non-hidden parameter names in lower case.
    if (!p) {
        QStringList nomes;
        for (const Parametro& q : filtros_.parametros())
            if (!q.oculto)
                nomes << q.nome.toLower();
        if (nomes.isEmpty())
            throw ErroVelta(QStringLiteral("Parâmetro desconhecido: %1 (este relatório não tem filtros).").arg(nome));
        throw ErroVelta(QStringLiteral("Parâmetro desconhecido: %1 (use %2).").arg(nome, nomes.join(QStringLiteral(", "))));
    }
    // definidos_ holds the name `procura` resolved to, so two inputs that resolve to the same
    // parameter still count as a repeat.
    if (definidos_.contains(p->nome))
        throw ErroVelta(QStringLiteral("Parâmetro repetido: %1 (informe cada filtro uma só vez).").arg(nome));
    definidos_.insert(p->nome);
    valores_.define(p->nome, filtros_.le(*p, valor));
}

void LogicaRelatorio::roda() {
    filtros_.gravaMultiplos(valores_);
    executa();
}

ConjuntoDados LogicaRelatorio::consulta(const QString& recurso) const {
    const QString sql = sqlRecurso(recurso);
    Consulta c(sql);
    vincula(c, sql);
    return ConjuntoDados::de(c);
}

QVariant LogicaRelatorio::leLinha() {
    for (const Parametro& p : filtros_.parametros()) {
        if (p.tipo != TipoParametro::Linha)
            continue;
        // Only the first Linha parameter is used. When it accepts all lines and its value is 0, it
        // displays "<Todas>" and gives company 0; a parameter list with no Linha gives a null
        // QVariant.
        if (p.todas && valores_.valor(p.nome).toLongLong() == 0) {
            valores_.defineExibicao(p.nome, QStringLiteral("<Todas>"));
            return 0;
        }
        Consulta linha(QStringLiteral("SELECT id_linha_producao || ' - ' || descricao AS descricao, codigo_empresa\n"
                                      "  FROM velta_pcp.linha_producao WHERE id_linha_producao = :id"));
        linha.param(QStringLiteral("id"), valores_.valor(p.nome));
        if (!linha.abrePrimeira())
            throw ErroVelta(QStringLiteral("Linha de produção %1 não cadastrada.").arg(valores_.valor(p.nome).toString()));
        valores_.defineExibicao(p.nome, linha.texto(QStringLiteral("descricao")));
        return linha.valor(QStringLiteral("codigo_empresa"));
    }
    return {};
}

PadraoRelatorio LogicaRelatorio::padrao(const QVariant& codigoEmpresa) {
    PadraoRelatorio p;
    p.titulo = variante_.titulo();
    p.codigo = variante_.codigo();
    p.logotipo = logotipo();
    p.imprimiDataEmissao = leImprimiDataEmissao(codigoEmpresa);
    p.emissao = agora();
    p.usuario = RetornaUsuario();
    return p;
}

QImage LogicaRelatorio::logotipo() {
    // The logo is fetched at most once per logic object and cached, even when it comes back empty.
    if (!logotipoLido_) {
        logotipoLido_ = true;
        logotipo_ = RetornaLogotipo();
    }
    return logotipo_;
}

bool LogicaRelatorio::leImprimiDataEmissao(const QVariant& codigoEmpresa) {
    const QVariant v = Consulta::escalar(
        QStringLiteral("SELECT data_emissao_relatorio FROM velta_pec.parametros\n"
                       " WHERE codigo_empresa = :codigo_empresa"),
        {{QStringLiteral("codigo_empresa"), codigoEmpresa}});
    // Only a stored 1 turns the emission date on; a null result leaves it off.
    return !v.isNull() && v.toInt() == 1;
}

namespace {
// An output file written under a hidden temporary name beside it and put in its place only when
// the whole run succeeded: a failed run leaves no partial file, and an older one as it was.
class SaidaProvisoria {
public:
    explicit SaidaProvisoria(const QString& destino) : destino_(destino) {
        // An empty destination means that output was not asked for: no temporary file is made and
        // confirma does nothing.
        if (destino_.isEmpty())
            return;
        const QFileInfo info(destino_);
        // The temporary file sits in the target's directory, so the final rename stays within one
        // file system; the leading dot hides it.
        provisorio_.setFileTemplate(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                    QStringLiteral(".XXXXXX"));
        if (!provisorio_.open())
            throw ErroVelta(naoGravou());
        // Closed at once so that the writers can open the path themselves; the object still
        // removes the file on destruction unless confirma succeeds.
        provisorio_.close();
    }
    QString caminho() const { return provisorio_.fileName(); }
    void confirma() {
        if (destino_.isEmpty())
            return;
        // QTemporaryFile creates its file readable by the owner only; this gives the final file
        // read access for group and others.
        provisorio_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (std::rename(QFile::encodeName(caminho()).constData(), QFile::encodeName(destino_).constData()) != 0)
            throw ErroVelta(naoGravou());
        // Auto-removal is turned off only after a successful rename, when the temporary name no
        // longer exists.
        provisorio_.setAutoRemove(false);
    }

private:
    QString naoGravou() const { return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino_); }

    QString destino_;
    QTemporaryFile provisorio_;
};

bool mesmoArquivo(const QString& a, const QString& b) {
    const auto caminho = [](const QString& arquivo) {
        const QFileInfo info(arquivo);
        // Canonical paths resolve links for files that exist; absolute paths serve for files not
        // yet created.
        return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    };
    // Empty names never match, since an empty name means that output is not written.
    return !a.isEmpty() && !b.isEmpty() && caminho(a) == caminho(b);
}

std::map<QString, RegistroRelatorios::Fabrica>& fabricas() {
    static std::map<QString, RegistroRelatorios::Fabrica> mapa;
    return mapa;
}
}  // namespace

namespace {
std::map<QString, VarianteRelatorio>& variantes() {
    static std::map<QString, VarianteRelatorio> mapa;
    return mapa;
}
}  // namespace

void RegistroRelatorios::guardaVariante(const VarianteRelatorio& v) {
    variantes()[v.exportacao] = v;
}

VarianteRelatorio RegistroRelatorios::variante(const QString& exportacao) {
    const auto it = variantes().find(exportacao);
    if (it == variantes().end())
        throw ErroVelta(QStringLiteral("Relatório não registrado: %1").arg(exportacao));
    return it->second;
}

bool RegistroRelatorios::registra(const QString& exportacao, Fabrica fabrica) {
    // A later registration under the same name replaces the earlier factory.
    fabricas()[exportacao] = std::move(fabrica);
    return true;
}

std::unique_ptr<LogicaRelatorio> RegistroRelatorios::cria(const QString& exportacao) {
    const auto it = fabricas().find(exportacao);
    if (it == fabricas().end())
        throw ErroVelta(QStringLiteral("Relatório não registrado: %1").arg(exportacao));
    return it->second();
}

QString RegistroRelatorios::ajuda(const QString& exportacao) {
    const std::unique_ptr<LogicaRelatorio> logica = cria(exportacao);
    return QStringLiteral("%1: \"%2\"\nFiltros (--param nome=valor):\n%3\n")
        .arg(exportacao, logica->variante().legenda, logica->filtros().ajuda());
}

QStringList RegistroRelatorios::exportacoes() {
    QStringList lista;
    for (const auto& [nome, fabrica] : fabricas())
        lista << nome;
    return lista;
}

void geraRelatorio(const QString& exportacao, const QMap<QString, QString>& parametros,
                   const QString& arquivoPdf, const QString& arquivoCsv,
                   const std::function<void(const QString&)>& progresso) {
    const auto avisa = [&](const QString& t) {
        if (progresso)
            progresso(t);
    };
    // Checked before any temporary file exists, so a clash writes nothing.
    if (mesmoArquivo(arquivoPdf, arquivoCsv))
        throw ErroVelta(
            QStringLiteral("O PDF e a planilha CSV não podem ser gravados no mesmo arquivo: %1.").arg(arquivoCsv));
    std::unique_ptr<LogicaRelatorio> logica = RegistroRelatorios::cria(exportacao);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        logica->defineParametro(it.key(), it.value());
    if (!logica->valida())
        throw ErroVelta(QStringLiteral("Filtros do relatório inválidos."));
    // Both temporary files are created before the query, so an unwritable directory fails before
    // the database is queried.
    SaidaProvisoria csv(arquivoCsv);
    SaidaProvisoria pdf(arquivoPdf);
    avisa(QStringLiteral("Consultando o banco..."));
    logica->roda();
    // Empty main data is an error only for reports that define a no-data message; the others go on
    // to print.
    if (logica->dadosPrincipais().vazio() && !logica->mensagemSemDados().isEmpty())
        throw ErroVelta(logica->mensagemSemDados());
    if (!arquivoCsv.isEmpty())
        exportaCsv(logica->dadosPrincipais(), csv.caminho());
    if (!arquivoPdf.isEmpty()) {
        std::shared_ptr<Relatorio> r = logica->relatorio();
        MontadorRelatorio montador([&](int pagina) {
            // Progress is reported every 50 pages while assembling, and also on the last page
            // while writing.
            if (pagina % 50 == 0)
                avisa(QStringLiteral("Montando página %1...").arg(pagina));
        });
        const DocumentoRelatorio doc = montador.monta(*r);
        exportaPdf(doc, pdf.caminho(), [&](int pagina, int total) {
            if (pagina % 50 == 0 || pagina == total)
                avisa(QStringLiteral("Gravando página %1 de %2...").arg(pagina).arg(total));
        });
    }
    // The renames come only after both outputs were written; a throw before this point removes
    // both temporary files and leaves existing targets as they were.
    csv.confirma();
    pdf.confirma();
    if (!arquivoCsv.isEmpty())
        avisa(QStringLiteral("Planilha gravada: %1").arg(arquivoCsv));
}
