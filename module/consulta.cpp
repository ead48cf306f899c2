#include "module/consulta.h"

#include "module/erro_banco.h"
#include "module/global_library.h"

#include <QSqlError>
#include <QSqlField>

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
    query_.finish();
    bool ok;
    if (params_.isEmpty()) {
        // Statements such as SET or CALL cannot be prepared; without parameters nothing needs to be.
        ok = query_.exec(sql_);
    } else {
        ok = query_.prepare(sql_);
        if (ok) {
            for (const auto& p : params_)
                query_.bindValue(p.first, p.second);
            ok = query_.exec();
        }
    }
    if (!ok)
        throw ErroBanco::de(query_.lastError());
    leEstrutura();
    return *this;
}

void Consulta::leEstrutura() {
    registro_ = query_.record();
    tipos_.resize(registro_.count());
    for (int i = 0; i < registro_.count(); ++i)
        tipos_[i] = tipoCampo(registro_.field(i));
}

bool Consulta::proximo() {
    if (query_.next())
        return true;
    if (query_.lastError().isValid())
        throw ErroBanco::de(query_.lastError());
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
    return converteValor(tipo(coluna), query_.value(coluna));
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
