-- The procurement under which a commitment made without bidding was made, as
-- "Licitação no Empenho" completes it: NUMLIC the key of the procurement
-- modality record (CADLICITACAO.NLICITACAO), NUMLICMOD the modality number
-- ("NNNN/AA": four digits, "/", the process's two-digit year), FUNDLEGAL the
-- legal basis ("INEXIGIBILIDADE (ART. 25)"). LICIT and PROCLIC are kept by
-- the commitment itself.
ALTER TABLE DESPES ADD NUMLIC INTEGER;
ALTER TABLE DESPES ADD NUMLICMOD VARCHAR(7);
ALTER TABLE DESPES ADD FUNDLEGAL VARCHAR(60);
