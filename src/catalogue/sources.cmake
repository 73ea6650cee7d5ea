list(APPEND SYTOMIR_CORE_SOURCES
    catalogue/Catalogue.h catalogue/Catalogue.cpp
    catalogue/CatalogueData.h catalogue/CatalogueData.cpp
    catalogue/GrupTree.h catalogue/GrupTree.cpp
    catalogue/ProductModel.h catalogue/ProductModel.cpp
    catalogue/ProductImport.h catalogue/ProductImport.cpp)
list(APPEND SYTOMIR_GUI_SOURCES
    catalogue/UCataloguePanel.h catalogue/UCataloguePanel.cpp catalogue/UCataloguePanel.ui
    catalogue/UNewProd.h catalogue/UNewProd.cpp catalogue/UNewProd.ui
    catalogue/UNewMera.h catalogue/UNewMera.cpp catalogue/UNewMera.ui
    catalogue/UImport.h catalogue/UImport.cpp catalogue/UImport.ui
    catalogue/GrupDialog.h catalogue/GrupDialog.cpp
    catalogue/UNewGrup.h catalogue/UNewGrup.cpp catalogue/UNewGrup.ui
    catalogue/ULevelGrup.h catalogue/ULevelGrup.cpp catalogue/ULevelGrup.ui
    catalogue/UNewPodgrup.h catalogue/UNewPodgrup.cpp catalogue/UNewPodgrup.ui)
