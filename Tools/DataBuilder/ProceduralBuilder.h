#pragma once

// The descriptions of procedural materials: "substance" gives a SubstanceArchive its package (the
// graphs, their inputs and outputs), "procedural" gives a ProceduralMaterial a graph of a package
// described before it, the values of the graph's inputs and one ProceduralTexture asset per output
// (labelled "<material label>/<output identifier>"). An input the graph lacks is refused, naming it.
// Its kinds are the table kProceduralBuilderKinds (DescriptionKind.h).
