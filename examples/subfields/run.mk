# Build settings of this example (read by make run EXAMPLE=subfields).
BUILD = build-nf4
CMAKE_FLAGS = -DNF=4 -DMAXLAYERS=15
