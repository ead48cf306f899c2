#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The codes an operator enters instead of a tag number (replaced per destination).
struct SiglasRastreabilidade {
    QString NR = QStringLiteral("NR");
    QString SB_EX = QStringLiteral("SB-EX");
    QString SB = QStringLiteral("SB");

    bool ehSigla(const QString& texto) const { return texto == NR || texto == SB_EX || texto == SB; }
};

// Where the animal is read: the screen's slaughter date, the company and the chosen lot.
struct ContextoLeituraBrinco {
    QDate dataAbate;
    int empresa = 0;
    QVariant idLoteAbate;
};

// What a reader or the keyboard delivered, as the tag number to store. Only while the tag field is
// active: a no-tag code prefix gives the lot's code; a six-character short number is completed
// from the DIA documents not yet slaughtered; a 16-character number starting with "0" loses it.
// Nothing when the short number matches several tags of the same latest date (the operator is
// told to read the whole tag).
std::optional<QString> NormalizaBrinco(const QString& lido, bool campoBrincoAtivo,
                                       const SiglasRastreabilidade& siglas,
                                       const ContextoLeituraBrinco& contexto);
