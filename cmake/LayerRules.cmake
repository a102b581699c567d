# The layering table: each row names folders and the folders (or SDL) that their code must never include.
# cmake/CheckLayers.cmake enforces it; cmake/CheckLayersPlanted.cmake proves that every row is enforced.
#   QM_LAYER_<row>_DIRS    the folders of the row, searched with their sub-folders
#   QM_LAYER_<row>_NEVER   what they never include: a folder name, or SDL for SDL's own headers
#   QM_LAYER_<row>_EXEMPT  sub-folders left out of the row's check
set(QM_LAYER_ROWS core platform services ui fuzz)

# Host and guest must run the core identically and headless.
set(QM_LAYER_core_DIRS content rules sim save)
set(QM_LAYER_core_NEVER platform update render ui audio net app SDL)

set(QM_LAYER_platform_DIRS platform)
set(QM_LAYER_platform_NEVER render ui audio net update app)

set(QM_LAYER_services_DIRS render audio net update)
set(QM_LAYER_services_NEVER ui app)

set(QM_LAYER_ui_DIRS ui)
set(QM_LAYER_ui_NEVER app net save)

# The fuzz harnesses call the readers' own entry points, never the game session.
set(QM_LAYER_fuzz_DIRS fuzz)
set(QM_LAYER_fuzz_NEVER app)
