-- Saved rations of an older file, over the starter catalogue: entries in grams and in
-- portions of a measure, one of a product deleted since.
INSERT INTO tab_nazv_rac(naim_rac) VALUES ('Понедельник');
INSERT INTO tab_nazv_rac(naim_rac) VALUES ('Разгрузочный день');
INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl)
    VALUES (1,0.333333333333333,1,0,400,2,2,140,12,2,19.2);
INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl)
    VALUES (1,0.333333333333333,3,1,150,0,0,78,4.35,3.75,7.05);
INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl)
    VALUES (1,0.541666666666667,99999,1,200,0,0,250.5,10,8,30);
INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl)
    VALUES (2,0.75,2,1,500,0,0,220,15,7.5,23.5);
