#pragma once

#include "reports/logica_relatorio.h"

// The barcode sheets the operators of the slaughter-line stations read instead of typing: the
// classification codes, the sex / age / breed codes, the disqualification reasons, the shortcut
// keys and the no-tag codes. Every sheet carries the confirmation code "900000".

// Lists that one query returns tagged by its LISTA column, laid side by side: row i holds the
// i-th row of each list, its columns named list + "_" + column (G_DESCRICAO); null past a list's end.
ConjuntoDados ladoALado(const ConjuntoDados& dados, const QStringList& listas, const QStringList& colunas);

namespace FolhaCodigos {
inline const QString kConfirma = QStringLiteral("900000");
// What a row without a barcode says in its place.
QString avisoSemCodigo(const QVariant& chave);
std::shared_ptr<Relatorio> classificacao(const ConjuntoDados& listas, const QString& titulo);
std::shared_ptr<Relatorio> sexoIdade(const ConjuntoDados& listas, const QString& titulo);
std::shared_ptr<Relatorio> motivos(const ConjuntoDados& motivos, const QString& titulo);
std::shared_ptr<Relatorio> atalhos(const QString& titulo);
std::shared_ptr<Relatorio> naoConforme(const QString& titulo);
ConjuntoDados leClassificacao(const LogicaRelatorio& logica);
ConjuntoDados leSexoIdade(const LogicaRelatorio& logica);
ConjuntoDados leMotivos(const LogicaRelatorio& logica);
}  // namespace FolhaCodigos

// "Gera Códigos para Classificação Final da Rastreabilidade": genus, destination, typing, quality.
class FolhaCodigosClassificacao : public LogicaRelatorio {
public:
    explicit FolhaCodigosClassificacao(const VarianteRelatorio& variante) : LogicaRelatorio(variante, {}) {}
    void executa() override { dados_ = FolhaCodigos::leClassificacao(*this); }
    std::shared_ptr<Relatorio> relatorio() override { return FolhaCodigos::classificacao(dados_, variante().titulo()); }
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    ConjuntoDados dados_;
};

// "Códigos de Sexo e Idades": sex, age band and breed.
class FolhaCodigoSexoIdade : public LogicaRelatorio {
public:
    explicit FolhaCodigoSexoIdade(const VarianteRelatorio& variante) : LogicaRelatorio(variante, {}) {}
    void executa() override { dados_ = FolhaCodigos::leSexoIdade(*this); }
    std::shared_ptr<Relatorio> relatorio() override { return FolhaCodigos::sexoIdade(dados_, variante().titulo()); }
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    ConjuntoDados dados_;
};

// "Impressão Gabarito Rastreabilidade": one of four templates chosen in "Tipo Gabarito".
class GabaritoRastreabilidade : public LogicaRelatorio {
public:
    enum Tipo { Motivos = 0, SexoIdadeRaca = 1, Classificacao = 2, Atalhos = 3 };

    explicit GabaritoRastreabilidade(const VarianteRelatorio& variante);
    void defineTipo(Tipo t) { valores().define(QStringLiteral("TIPO_GABARITO"), static_cast<int>(t)); }
    Tipo tipo() const { return static_cast<Tipo>(valor(QStringLiteral("TIPO_GABARITO")).toInt()); }

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    Tipo executado_ = Motivos;
    ConjuntoDados dados_;
};

// "Códigos Barra - Identificação Não Conforme e Conforme": the fixed no-tag codes.
class FolhaCodigoNaoConforme : public LogicaRelatorio {
public:
    explicit FolhaCodigoNaoConforme(const VarianteRelatorio& variante) : LogicaRelatorio(variante, {}) {}
    void executa() override {}
    std::shared_ptr<Relatorio> relatorio() override { return FolhaCodigos::naoConforme(variante().titulo()); }
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

private:
    ConjuntoDados dados_;
};
