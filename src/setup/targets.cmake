# The program's icon: the hand-drawn SVG and its PNG renderings, compiled into the program. The
# installer puts them into the user's icon theme, and the windows show them.
set(SYTOMIR_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/sytomir.svg)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_pngs)
set(icon_sizes)
foreach(size 48 128 256)
    list(APPEND icon_pngs ${icon_dir}/sytomir-${size}.png)
    list(APPEND icon_sizes ${size}:${icon_dir}/sytomir-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND mkicon ${SYTOMIR_ICON_SVG} ${icon_sizes}
    DEPENDS mkicon ${SYTOMIR_ICON_SVG}
    COMMENT "Rendering the program's icon")
set_source_files_properties(${SYTOMIR_ICON_SVG} PROPERTIES QT_RESOURCE_ALIAS sytomir.svg)
foreach(png ${icon_pngs})
    get_filename_component(name ${png} NAME)
    set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()
qt_add_resources(sytomir_core sytomir_icons PREFIX /sytomir/icons FILES ${SYTOMIR_ICON_SVG} ${icon_pngs})

# The release folder dist/Сытомир: the program under the installer's name with the files it
# installs, and dist/Сытомир.tar.gz of it.
add_custom_target(dist
    COMMAND ${CMAKE_COMMAND}
        -DDIST_DIR=${CMAKE_BINARY_DIR}/dist
        -DPROGRAM=$<TARGET_FILE:sytomir>
        -DSHIPPED_DB=${CMAKE_BINARY_DIR}/shipped.mdb
        -DSETTINGS=${PROJECT_SOURCE_DIR}/resources/setting.ini
        -DBIN_DIR=${SYTOMIR_BIN_DIR}
        -P ${PROJECT_SOURCE_DIR}/tools/make_dist.cmake
    COMMENT "Making the release folder and its archive"
    VERBATIM)
add_dependencies(dist sytomir shipped_db sytomir_help office_template)
