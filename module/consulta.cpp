#include "module/consulta.h"

#include "module/erro_banco.h"
#include "module/global_library.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include <libpq-fe.h>

QSqlDatabase conexaoPrincipal() {
    if (!Global_Library || !Global_Library->DBXConnection.aberta())
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados não está aberta."),
                        QStringLiteral("08003"));
    return Global_Library->DBXConnection.banco();
}

QSqlDatabase conexaoOuPrincipal(const QSqlDatabase& banco) {
    return banco.isValid() ? banco : conexaoPrincipal();
}

Consulta::Consulta(const QString& sql) : Consulta(conexaoPrincipal(), sql) {}

Consulta::Consulta(const QSqlDatabase& banco, const QString& sql)
    : banco_(banco), sql_(sql), query_(banco) {
    query_.setForwardOnly(true);
    query_.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

// A statement kept prepared on one server session.
struct Consulta::Preparada {
    QSqlQuery query;
    bool preparada = false;
    bool emUso = false;
};

namespace {

using Preparada = Consulta::Preparada;

// The statements kept on one named session, valid for the server session they were prepared on.
struct SessaoPreparadas {
    const PGconn* conexao = nullptr;
    int pid = 0;
    QHash<QString, std::shared_ptr<Preparada>> porSql;
};

// Bounded so that statements built at run time cannot pile up on the server.
constexpr int maximoPorSessao = 128;

QMutex mutexPreparadas;
QSet<QString>& sessoesPermitidas() {
    static QSet<QString> nomes;
    return nomes;
}
QHash<QString, SessaoPreparadas>& preparadas() {
    static QHash<QString, SessaoPreparadas> sessoes;
    return sessoes;
}

const PGconn* conexaoPg(const QSqlDatabase& banco) {
    if (!banco.driver())
        return nullptr;
    const QVariant handle = banco.driver()->handle();
    // The driver's handle names libpq's connection by its struct tag.
    if (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)
        return *static_cast<PGconn* const*>(handle.constData());
    return nullptr;
}

// The kept statement for sql on banco's session, free for this use; null when the statement
// cannot be kept now (another session, one not opened by the module, a full cache, or another
// Consulta still reading it). The removed statements are handed back in descartadas, to be
// released by the caller outside the lock.
std::shared_ptr<Preparada> preparadaLivre(const QSqlDatabase& banco, const QString& sql,
                                          QList<std::shared_ptr<Preparada>>& descartadas) {
    const PGconn* pg = conexaoPg(banco);
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return nullptr;
    const int pid = PQbackendPID(pg);
    const QMutexLocker trava(&mutexPreparadas);
    const QString nome = banco.connectionName();
    if (!sessoesPermitidas().contains(nome))
        return nullptr;
    SessaoPreparadas& sessao = preparadas()[nome];
    if (sessao.conexao != pg || sessao.pid != pid) {
        // The session was replaced without notice: what was prepared on the old one is gone.
        // Releasing it sends a statement that fails, which would break an open transaction.
        if (PQtransactionStatus(pg) != PQTRANS_IDLE)
            return nullptr;
        descartadas = sessao.porSql.values();
        sessao.porSql.clear();
        sessao.conexao = pg;
        sessao.pid = pid;
    }
    auto it = sessao.porSql.find(sql);
    if (it == sessao.porSql.end()) {
        if (sessao.porSql.size() >= maximoPorSessao)
            return nullptr;
        auto nova = std::make_shared<Preparada>();
        nova->query = QSqlQuery(banco);
        nova->query.setForwardOnly(true);
        nova->query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        it = sessao.porSql.insert(sql, nova);
    }
    if ((*it)->emUso)
        return nullptr;
    (*it)->emUso = true;
    return *it;
}

void esquecePreparada(const QString& nomeConexao, const QString& sql) {
    std::shared_ptr<Preparada> removida;
    {
        const QMutexLocker trava(&mutexPreparadas);
        auto sessao = preparadas().find(nomeConexao);
        if (sessao != preparadas().end())
            removida = sessao->porSql.take(sql);
    }
}

}  // namespace

void Consulta::permitePreparadas(const QString& nomeConexao) {
    const QMutexLocker trava(&mutexPreparadas);
    sessoesPermitidas().insert(nomeConexao);
}

void Consulta::descartaPreparadas(const QString& nomeConexao) {
    SessaoPreparadas descartada;
    {
        const QMutexLocker trava(&mutexPreparadas);
        descartada = preparadas().take(nomeConexao);
    }
    // Released here, while the session they were prepared on is still open.
}

Consulta& Consulta::mantemPreparada() {
    mantemPreparada_ = true;
    return *this;
}

void Consulta::defineSql(const QString& sql) {
    sql_ = sql;
    params_.clear();
}

namespace {
// The driver writes one-byte and two-byte integers as characters; the server wants numbers.
QVariant valorParaVincular(const QVariant& valor) {
    switch (valor.metaType().id()) {
        case QMetaType::SChar:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
            return valor.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(valor.toInt());
        default:
            return valor;
    }
}
}  // namespace

Consulta& Consulta::param(const QString& nome, const QVariant& valorOriginal) {
    const QVariant valor = valorParaVincular(valorOriginal);
    const QString chave = nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome;
    for (auto& p : params_) {
        if (p.first == chave) {
            p.second = valor;
            return *this;
        }
    }
    params_.append({chave, valor});
    return *this;
}

void Consulta::limpaParametros() {
    params_.clear();
}

Consulta& Consulta::executa() {
    tipos_.clear();
    ativa().finish();
    usoPreparada_.reset();
    mantida_.reset();
    bool ok;
    if (params_.isEmpty()) {
        // Statements such as SET or CALL cannot be prepared; without parameters nothing needs to be.
        ok = query_.exec(sql_);
    } else {
        QList<std::shared_ptr<Preparada>> descartadas;
        const std::shared_ptr<Preparada> mantida =
            mantemPreparada_ ? preparadaLivre(banco_, sql_, descartadas) : nullptr;
        descartadas.clear();
        if (mantida) {
            mantida_ = mantida;
            usoPreparada_ = std::shared_ptr<void>(nullptr, [mantida](void*) { mantida->emUso = false; });
            ok = mantida->preparada || mantida->query.prepare(sql_);
            mantida->preparada = ok;
        } else {
            ok = query_.prepare(sql_);
        }
        QSqlQuery& q = ativa();
        if (ok) {
            for (const auto& p : params_)
                q.bindValue(p.first, p.second);
            ok = q.exec();
        }
        // A kept statement that the server no longer has, or whose plan no longer fits, is
        // prepared afresh next time; one refused for its data (a constraint) stays.
        if (!ok && mantida) {
            const ErroBanco erro = ErroBanco::de(q.lastError());
            if (!mantida->preparada || erro.sqlState() == QLatin1String("26000") ||
                erro.sqlState() == QLatin1String("0A000")) {
                mantida_.reset();
                usoPreparada_.reset();
                esquecePreparada(banco_.connectionName(), sql_);
            }
            throw erro;
        }
    }
    if (!ok)
        throw ErroBanco::de(query_.lastError());
    leEstrutura();
    return *this;
}

QSqlQuery& Consulta::ativa() {
    return mantida_ ? mantida_->query : query_;
}

const QSqlQuery& Consulta::ativa() const {
    return mantida_ ? mantida_->query : query_;
}

void Consulta::leEstrutura() {
    registro_ = ativa().record();
    tipos_.resize(registro_.count());
    for (int i = 0; i < registro_.count(); ++i)
        tipos_[i] = tipoCampo(registro_.field(i));
}

bool Consulta::proximo() {
    if (ativa().next())
        return true;
    if (ativa().lastError().isValid())
        throw ErroBanco::de(ativa().lastError());
    return false;
}

bool Consulta::abrePrimeira() {
    executa();
    return proximo();
}

int Consulta::colunas() const {
    return tipos_.size();
}

QString Consulta::nomeColuna(int coluna) const {
    return registro_.fieldName(coluna);
}

TipoCampo Consulta::tipo(int coluna) const {
    return tipos_.value(coluna, TipoCampo::Outro);
}

int Consulta::indice(const QString& nome) const {
    const int i = registro_.indexOf(nome);
    if (i < 0)
        throw ErroBanco(QStringLiteral("Campo \"%1\" não encontrado.").arg(nome));
    return i;
}

QVariant Consulta::valor(int coluna) const {
    return converteValor(tipo(coluna), ativa().value(coluna));
}

QVariant Consulta::valor(const QString& nome) const {
    return valor(indice(nome));
}

QVariant Consulta::escalar(const QString& sql, const QVector<QPair<QString, QVariant>>& params) {
    Consulta c(sql);
    for (const auto& p : params)
        c.param(p.first, p.second);
    if (!c.abrePrimeira())
        return {};
    return c.valor(0);
}

Transacao::Transacao() : Transacao(conexaoPrincipal()) {}

Transacao::Transacao(const QSqlDatabase& banco) : banco_(banco) {
    if (!banco_.transaction())
        throw ErroBanco::de(banco_.lastError());
    aberta_ = true;
}

Transacao::~Transacao() {
    if (aberta_)
        banco_.rollback();
}

void Transacao::confirma() {
    if (!aberta_)
        return;
    if (!banco_.commit()) {
        const QSqlError erro = banco_.lastError();
        banco_.rollback();
        aberta_ = false;
        throw ErroBanco::de(erro);
    }
    aberta_ = false;
}

void Transacao::desfaz() {
    if (aberta_)
        banco_.rollback();
    aberta_ = false;
}
