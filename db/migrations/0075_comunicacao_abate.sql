-- The slaughter date a cattle purchase order is scheduled for, the owner's postal code, and the
-- federal inspection text every report header prints for a production line.

ALTER TABLE velta_pec.ordem_compra_gado ADD COLUMN data_abate date;
CREATE INDEX ordem_compra_gado_data_abate ON velta_pec.ordem_compra_gado (data_abate, id_linha_producao);

ALTER TABLE velta_ven.entidade ADD COLUMN cep varchar(9) REFERENCES velta_fin.cep (cep);

-- "Serviço de Inspeção Federal - " and the line's SIF and production place when both are set,
-- otherwise the company's SIF and the line's production place or the company's city and state.
CREATE FUNCTION velta_pcp.texto_inspecao_federal(linha numeric) RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT 'Serviço de Inspeção Federal - ' ||
           CASE WHEN lp.sif IS NOT NULL AND lp.local_producao IS NOT NULL
                THEN lp.sif || ' - ' || lp.local_producao
                ELSE coalesce(e.inscricao_sif, '') || ' - ' ||
                     coalesce(lp.local_producao, e.cidade || '-' || e.uf) END
      FROM velta_pcp.linha_producao lp
      JOIN velta_fis.empresa e ON e.codigo_empresa = lp.codigo_empresa
     WHERE lp.id_linha_producao = linha::integer;
$$;
