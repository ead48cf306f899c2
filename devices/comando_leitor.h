#pragma once

#include <QString>
#include <optional>

// The command language of the stations' readers: the barcodes printed on the operator's sheet
// select fields (by their codes, devices/codigos_campo.h) and set values; any other text is a tag
// or badge reading.
struct ComandoLeitor {
    enum class Tipo {
        Confirma,       // "900000"
        Atalho,         // "F1".."F9", "F11": the field of that key
        Sexo,           // "S" + 1 (male) or 2 (female); "S" alone only activates the field
        Idade,          // "I" + age band code
        Raca,           // "R" + breed code
        Tipificacao,    // "T" + typification id
        Qualidade,      // "Q" + quality id
        Genero,         // "G" + genus id
        Desclassificacao,  // "DM" or "MD" + motive code
        Brinco,         // "BC" + tag
        Leitura,        // anything else: a tag or badge as read
    };

    Tipo tipo = Tipo::Leitura;
    int atalho = 0;              // field code the command activates (0: none)
    QString resto;               // text after the command letters (trimmed for "DM" and "MD")
    std::optional<int> numero;   // the rest as a number, when it is one
    QString sexo;                // "M" or "F" for the sex command, empty otherwise

    static ComandoLeitor interpreta(const QString& lido);
};

// An RFID reading as stored: 34 characters or more keep the 15 from the eighth on; otherwise
// more than 15 keep the first 15.
QString NormalizaRFID(const QString& leitura);
