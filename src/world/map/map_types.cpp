/*
 * Registers the world map's grids, chunk assets, meshes and streamers with the type registry, with
 * the ranges their values must keep, and reads ".chunks" files into assets. RegisterWorldMapTypes
 * first includes the registrations from elsewhere, then runs the four describing functions in
 * turn, so that a base class described here comes before the classes derived from it. In a chain,
 * a Within belongs to the field just before it and an Argument to the method just before it, so
 * entries cannot be reordered freely. ImportChunkAsset is reached through the marker on ChunkAsset
 * and checks a file's shape before it builds the asset.
 */
#include "app/data/data_assets.h"
#include "engine/core/system/codec.h"
#include "engine/core/text.h"
#include "engine/core/types/convert.h"
#include "engine/core/types/describe.h"
#include "engine/render/graphics.h"
#include "world/map/chunk_manager.h"
#include "world/map/chunk_mesh.h"
#include "world/map/map.h"
#include "world/map/map_assets.h"
#include "world/map/map_objects.h"
#include "world/map/terrain_streamers.h"

namespace dusk::world {
namespace {

/// Cells that a key of column + row × columns still names in an int.
constexpr int kMostGridSide = 1 << 15;

/// Both components of an integer vector from `least` to `most`.
Domain EachWithin(int least, int most) {
  // The predicate answers with an empty text for a value it accepts and with the complaint
  // otherwise. Both bounds are inclusive: for 0 to 32768, (0, 32768) passes and (3, -1) gives
  // "must hold from 0 to 32768 each way, got (3, -1)".
  return Domain::Where([least, most](const Value& value) -> std::string {
    const Vector2Int vector = value.As<Vector2Int>();
    if (vector.x >= least && vector.x <= most && vector.y >= least && vector.y <= most) return "";
    return Format("must hold from {0} to {1} each way, got ({2}, {3})", least, most, vector.x, vector.y);
  });
}

/// A time in seconds that is more than nothing.
Domain Positive() {
  return Domain::Where([](const Value& value) -> std::string {
    const double number = value.As<double>();
    // Written as a test for what is accepted, so that NaN, for which every comparison is false, is
    // refused together with 0 and the negative numbers.
    return number > 0 ? "" : Format("must be above 0, got {0}", ToText(value));
  });
}

/// A ".chunks" file: gzipped, three little-endian 32-bit numbers (cells in a row, in a column, along a chunk's edge),
/// then a byte for each cell.
Ref<Object> ImportChunkAsset(const AssetSource& source) {
  // The sizes below are those of the unpacked bytes, so the file has to be inflated before
  // anything about it can be checked.
  const std::string bytes = Inflate(Compression::Gzip, source.bytes);
  constexpr size_t kHeader = 12;
  // Must come before the first call of number, which indexes the bytes without a check of its own.
  if (bytes.size() < kHeader) throw BadValue("the cells' header is cut short");
  const auto number = [&](size_t at) {
    uint32_t value = 0;
    // The inner cast to an unsigned byte keeps a value of 128 or more from being sign-extended
    // where char is signed, which would set all the higher bits. The bytes 44, 1, 0, 0 give 44 + 1
    // × 256 = 300.
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
  };
  const uint32_t w = number(0);
  const uint32_t h = number(4);
  const uint32_t chunk_size = number(8);
  // Multiplied in 64 bits: in 32 bits, 65536 × 65536 would wrap to 0 and match a file with no
  // cells at all. A grid of 300 by 200 needs exactly 60000 bytes after the header, and a surplus
  // is refused as much as a shortage.
  if (uint64_t{w} * h != bytes.size() - kHeader) throw BadValue("the cells do not match their size");
  // Checked before a chunk is cut: each chunk and each occupied cell costs an entry.
  ChunkAsset::CheckShape(Truncate<int>(w), Truncate<int>(h), Truncate<int>(chunk_size));
  const Ref<ChunkAsset> asset = New<ChunkAsset>();
  // Only the cells are passed on, without the 12 bytes of header. The order is width, height,
  // chunk edge, the same as in the file.
  asset->From(std::vector<uint8_t>(bytes.begin() + kHeader, bytes.end()), static_cast<int>(w), static_cast<int>(h),
              static_cast<int>(chunk_size));
  return asset;
}

// Grid types come first because ChunkManager, described at the end of this function, is the base
// of classes in DescribeChunkMeshes and DescribeStreamers.
void DescribeGrid(TypeRegistry& types) {
  // The limit on size keeps a cell's key inside an int: the last cell of the largest grid has the
  // key 32767 + 32767 × 32768 = 1073741823, about half of what an int can hold. Zero is allowed
  // because it is the value a new setting starts with.
  types.Class<MapSetting, Asset>("MapSetting")
      .Constructor<>()
      .Field("originPos", &MapSetting::originPos)
      .Field("xVector", &MapSetting::xVector)
      .Field("yVector", &MapSetting::yVector)
      .Field("size", &MapSetting::size)
      .Within(EachWithin(0, kMostGridSide))
      .Field("tileSize", &MapSetting::tileSize)
      .Property("OriginPos", &MapSetting::OriginPos)
      .Method("GetPointByGridPos", &MapSetting::GetPointByGridPos);

  // Has no constructor without arguments, unlike MapSetting: the whole geometry is given at once,
  // in the order base point, column axis, row axis, cell edge, width, height.
  types.Class<MapConfigCalculator>("MapConfigCalculator")
      .Constructor<Vector3, Vector3, Vector3, float, float, float>()
      .Property("basePos", &MapConfigCalculator::basePos)
      .Property("originPos", &MapConfigCalculator::originPos)
      .Property("xVector", &MapConfigCalculator::xVector)
      .Property("yVector", &MapConfigCalculator::yVector)
      .Property("tileSize", &MapConfigCalculator::tileSize)
      .Property("width", &MapConfigCalculator::width)
      .Property("height", &MapConfigCalculator::height)
      .Method("GetGridPosByPoint",
              [](const MapConfigCalculator& grid, float x, float y, float z) {
                // Column first, then row. MapSetting's GetPointByGridPos takes the row first, so a
                // result from here has to be swapped before it is passed there.
                const Vector2Int cell = grid.GetGridPosByPoint(x, y, z);
                return std::pair(cell.x, cell.y);
              })
      .Method("GetLocalPointByGridPos",
              [](const MapConfigCalculator& grid, int x, int y, int width, int height, bool is_middle) {
                // The three numbers are relative to basePos; a caller that wants a place in the
                // world adds basePos itself.
                const Vector3 point = grid.GetLocalPointByGridPos(x, y, width, height, is_middle);
                return std::tuple(point.x, point.y, point.z);
              });

  // A manager's chunkSize starts at 1, while the same field of ChunkMesh and the chunkSize
  // argument of MeshUtils also accept 0. The managers derived from this class name it as their
  // base and list only what they add.
  types.Class<ChunkManager, Component>("ChunkManager")
      .Field("mapSetting", &ChunkManager::mapSetting)
      .Field("chunkSize", &ChunkManager::chunkSize)
      .Within(Domain::Range(1, ChunkManager::kMostChunkSize))
      .Field("borderSize", &ChunkManager::borderSize)
      .Within(Domain::Range(0, ChunkManager::kMostBorder))
      .Field("IsGenByFog", &ChunkManager::IsGenByFog)
      .Property("WorldCamera", &ChunkManager::GetWorldCamera)
      .Property("ChunkCount", &ChunkManager::ChunkCount)
      .Property("_leftBottom", &ChunkManager::LeftBottom)
      .Property("_rightTop", &ChunkManager::RightTop)
      .Method("SetOriginPosition", &ChunkManager::SetOriginPosition)
      .Method("TryGetGridPosByPoint",
              [](const ChunkManager& manager, Vector3 origin, Vector3 point) {
                // Gives two numbers and no sign of success, whatever the Try in the name suggests.
                // The order is x, then y.
                const Vector2Int distance = manager.TryGetGridPosByPoint(origin, point);
                return std::pair(distance.x, distance.y);
              })
      .Method("OnRangeChange", &ChunkManager::OnRangeChange)
      .Method("IsInChunk", &ChunkManager::IsInChunk);
}

void DescribeAssets(TypeRegistry& types) {
  // Both fields pair a getter with a setter instead of naming the member, so an assignment to Data
  // runs the same From that is also offered as a method. The getter of Data spells out a reference
  // as its return type; a lambda without it would return a fresh copy of the whole table at each
  // read. GetValue has two overloads, and Overload picks each by its argument types, since the
  // bare name would be ambiguous.
  types.Class<WorldTerrainAsset, Asset>("WorldTerrainAsset")
      .Constructor<>()
      // Written through the operations that make the streamers forget what they read of the old table.
      .Field(
          "TotalSize", [](const WorldTerrainAsset& asset) { return asset.TotalSize; }, &WorldTerrainAsset::SetTotalSize)
      .Field(
          "Data", [](const WorldTerrainAsset& asset) -> const std::vector<uint8_t>& { return asset.Data; },
          &WorldTerrainAsset::From)
      .Method("From", &WorldTerrainAsset::From)
      .Method("GetValue", Overload<int, int>(&WorldTerrainAsset::GetValue))
      .Method("GetValue", Overload<int>(&WorldTerrainAsset::GetValue));

  // The strings are the names under which the values are registered, and they repeat the C++
  // spelling letter for letter, RoadRotaion included. Correcting a string alone would change the
  // registered name.
  types.Enum<RoadRotaion>("RoadRotaion", {{"None", RoadRotaion::None},
                                          {"Deg90", RoadRotaion::Deg90},
                                          {"Deg180", RoadRotaion::Deg180},
                                          {"ZOP", RoadRotaion::ZOP},
                                          {"Deg270", RoadRotaion::Deg270},
                                          {"XOP", RoadRotaion::XOP},
                                          {"XOPAndDeg90", RoadRotaion::XOPAndDeg90},
                                          {"XOPAndDeg270", RoadRotaion::XOPAndDeg270}});
  // The fields here name the members themselves, so an assignment to one goes straight into the
  // object without passing through From, unlike the fields of WorldTerrainAsset.
  types.Class<WorldRoadAsset, Asset>("WorldRoadAsset")
      .Constructor<>()
      .Field("TotalSize", &WorldRoadAsset::TotalSize)
      .Field("Data", &WorldRoadAsset::Data)
      .Field("_prefix", &WorldRoadAsset::_prefix)
      .Method("From", &WorldRoadAsset::From)
      .Method("GetValue", &WorldRoadAsset::GetValue);

  types.Record<Vector3Int>("Vector3Int")
      .Field("x", &Vector3Int::x)
      .Field("y", &Vector3Int::y)
      .Field("z", &Vector3Int::z);
  types.Record<Chunk>("Chunk").Field("array", &Chunk::array);
  // The fields accept 0 for the chunk edge, but From does not: its chunkSize starts at 1.
  // Arguments are numbered from 0, so 1 to 3 are the sizes that follow the cell bytes. These
  // ranges belong to the registered method; ImportChunkAsset calls From directly in C++ and for
  // that reason runs CheckShape itself.
  types.Class<ChunkAsset, Asset>("ChunkAsset")
      .Constructor<>()
      .Marker(Importer{{".chunks"}, &ImportChunkAsset})
      .Field("width", &ChunkAsset::width)
      .Field("height", &ChunkAsset::height)
      .Field("size", &ChunkAsset::size)
      .Within(Domain::Range(0, ChunkAsset::kMostSide))
      .Field("chunkSize", &ChunkAsset::chunkSize)
      .Within(Domain::Range(0, ChunkAsset::kMostChunkSize))
      .Field("chunks", &ChunkAsset::chunks)
      .Method("From", &ChunkAsset::From)
      .Argument(1, "w", Domain::Range(0, ChunkAsset::kMostSide))
      .Argument(2, "h", Domain::Range(0, ChunkAsset::kMostSide))
      .Argument(3, "chunkSize", Domain::Range(1, ChunkAsset::kMostChunkSize))
      .Method("GetChunk", &ChunkAsset::GetChunk)
      .Method("GetValue", &ChunkAsset::GetValue);

  types.Record<TerrainLayerInfo>("TerrainLayerInfo")
      .Field("TerrainType", &TerrainLayerInfo::TerrainType)
      .Field("FirstGid", &TerrainLayerInfo::FirstGid)
      .Field("MaxGid", &TerrainLayerInfo::MaxGid);
  // The layer list is read from the member but written through SetLayers, so a new setter-side
  // rule belongs in SetLayers and not here.
  types.Class<WorldTerrainType2GidAsset, Asset>("WorldTerrainType2GidAsset")
      .Constructor<>()
      .Field(
          "TerrainLayersInfoList",
          [](const WorldTerrainType2GidAsset& asset) -> const std::vector<TerrainLayerInfo>& {
            // Returned by reference because of the explicit return type above; without it each
            // read would copy the list.
            return asset.TerrainLayersInfoList;
          },
          &WorldTerrainType2GidAsset::SetLayers)
      .Method("Add", &WorldTerrainType2GidAsset::Add)
      .Method("GetTerrainType", &WorldTerrainType2GidAsset::GetTerrainType)
      .Method("GetFirstGid", &WorldTerrainType2GidAsset::GetFirstGid);

  types.Class<TextureAsset, Asset>("TextureAsset").Constructor<>().Field("uvs", &TextureAsset::uvs);
  types.Record<MeshData>("MeshData")
      .Field("vertices", &MeshData::vertices)
      .Field("uv", &MeshData::uv)
      .Field("uv2", &MeshData::uv2)
      .Field("triangles", &MeshData::triangles)
      .Field("colors", &MeshData::colors);
  types.Class<ChunkMeshData, Asset>("ChunkMeshData").Constructor<>().Field("meshes", &ChunkMeshData::meshes);
  types.Class<TileAsset, Asset>("TileAsset")
      .Constructor<>()
      .Field("size", &TileAsset::size)
      .Field("indexArray", &TileAsset::indexArray);
}

void DescribeChunkMeshes(TypeRegistry& types) {
  // Both generators get the same limits on their first two arguments, so a change to one range has
  // to be made twice. The starting row and column carry no range here.
  types.Statics("MeshUtils")
      .Static("GenerateMeshBody",
              [](int chunk_size, int map_size, float tile_width, int start_row, int start_col,
                 const TextureAsset* texture, const app::ByteArray& bytes) {
                // MeshBody has no description of its own in this function, so it is taken apart
                // into its three arrays instead of being returned whole.
                MeshBody body =
                    MeshUtils::GenerateMeshBody(chunk_size, map_size, tile_width, start_row, start_col, texture, bytes);
                // The order is vertices, texture coordinates, triangles, and callers unpack by
                // position. The arrays are moved out, as the local body is not used again.
                return std::tuple(std::move(body.vertices), std::move(body.uvs), std::move(body.triangles));
              })
      .Argument(0, "chunkSize", Domain::Range(0, ChunkManager::kMostChunkSize))
      .Argument(1, "mapSize", Domain::Range(0, kMostGridSide))
      .Static("GenerateMesh", &MeshUtils::GenerateMesh)
      .Argument(0, "chunkSize", Domain::Range(0, ChunkManager::kMostChunkSize))
      .Argument(1, "mapSize", Domain::Range(0, kMostGridSide))
      .Static("AddColors", &MeshUtils::AddColors);

  // Row, column and map size share the grid's limit of 32768, and chunkSize that of the managers.
  // tileWidth, startRow and startCol take whatever they are given.
  types.Class<ChunkMesh, Component>("ChunkMesh")
      .Field("chunkRow", &ChunkMesh::chunkRow)
      .Within(Domain::Range(0, kMostGridSide))
      .Field("chunkCol", &ChunkMesh::chunkCol)
      .Within(Domain::Range(0, kMostGridSide))
      .Field("textureAsset", &ChunkMesh::textureAsset)
      .Field("chunkManager", &ChunkMesh::chunkManager)
      .Field("mapSize", &ChunkMesh::mapSize)
      .Within(Domain::Range(0, kMostGridSide))
      .Field("chunkSize", &ChunkMesh::chunkSize)
      .Within(Domain::Range(0, ChunkManager::kMostChunkSize))
      .Field("tileWidth", &ChunkMesh::tileWidth)
      .Field("startRow", &ChunkMesh::startRow)
      .Field("startCol", &ChunkMesh::startCol)
      .Field("byteArray", &ChunkMesh::byteArray)
      .Method("GenerateMesh", &ChunkMesh::GenerateMesh)
      .Method("GenerateMeshAsync", &ChunkMesh::GenerateMeshAsync);
  // Lists only its own additions; what it shares with ChunkMesh comes through the base named in
  // the template arguments, and ChunkMeshStatic builds on this class in the same way.
  types.Class<MergedChunkMesh, ChunkMesh>("MergedChunkMesh")
      .Field("isMerged", &MergedChunkMesh::isMerged)
      .Field("maxFixedUvIndexForMerge", &MergedChunkMesh::maxFixedUvIndexForMerge)
      .Field("IndexArray", &MergedChunkMesh::IndexArray);
  types.Class<ChunkMeshStatic, MergedChunkMesh>("ChunkMeshStatic")
      .Field("chunkMeshData", &ChunkMeshStatic::chunkMeshData);
  // Has a chunkMeshData as ChunkMeshStatic does, but derives straight from Component and so shares
  // none of the ChunkMesh fields.
  types.Class<LoadStaticMesh, Component>("LoadStaticMesh").Field("chunkMeshData", &LoadStaticMesh::chunkMeshData);

  // The property Chunk is a member of this manager and not the record registered as "Chunk" in
  // DescribeAssets. CreateChuck is registered as the C++ method is spelt.
  types.Class<ChunkMeshManager, ChunkManager>("ChunkMeshManager")
      .Field("byteArray", &ChunkMeshManager::byteArray)
      .Field("tileTemplate", &ChunkMeshManager::tileTemplate)
      .Field("testChunkRow", &ChunkMeshManager::testChunkRow)
      .Field("testChunkCol", &ChunkMeshManager::testChunkCol)
      .Field("expireTime", &ChunkMeshManager::expireTime)
      .Field("initVector3", &ChunkMeshManager::initVector3)
      .Property("LeagueColorDict", &ChunkMeshManager::LeagueColorDict)
      .Property("ChunkExpires", &ChunkMeshManager::ChunkExpires)
      .Property("Chunk", &ChunkMeshManager::Chunk)
      .Property("ChunkCache", &ChunkMeshManager::ChunkCache)
      .Method("RemoveChunk", &ChunkMeshManager::RemoveChunk)
      .Method("CreateChuck", &ChunkMeshManager::CreateChuck)
      .Method("Test", &ChunkMeshManager::Test);
}

void DescribeStreamers(TypeRegistry& types) {
  types.Enum<GroundType>("GroundType", {{"Ground", GroundType::Ground}, {"RiverOrBridge", GroundType::RiverOrBridge}});
  // GroundY and RoadY are wrapped in lambdas, so their values are fetched when asked for and not
  // at registration. The four terrain managers below derive from this class and add little more
  // than the assets they read.
  types.Class<ChunkTerrainStreamer, ChunkManager>("ChunkTerrainStreamer")
      .Field("abName", &ChunkTerrainStreamer::abName)
      .Property("VisibleObjects", &ChunkTerrainStreamer::VisibleObjects)
      .Static("Parse2Key", &ChunkTerrainStreamer::Parse2Key)
      .StaticProperty("GroundY", [] { return ChunkTerrainStreamer::GroundY; })
      .StaticProperty("RoadY", [] { return ChunkTerrainStreamer::RoadY; });
  // The field is registered as "GroundType", the same name as the enum above, while the member
  // behind it is groundType with a small letter.
  types.Class<ChunkTerrainManager, ChunkTerrainStreamer>("ChunkTerrainManager")
      .Field("GroundType", &ChunkTerrainManager::groundType)
      .Field("TerrainAsset", &ChunkTerrainManager::TerrainAsset)
      .Field("TerrainLayerAsset", &ChunkTerrainManager::TerrainLayerAsset)
      .Static("GetGidByKey", &ChunkTerrainManager::GetGidByKey)
      .Static("GetTerrainTypebyGid", &ChunkTerrainManager::GetTerrainTypebyGid);
  // GetGidByKey is registered here as well as on ChunkTerrainManager because each class has a
  // static function of its own by that name.
  types.Class<ChunkTerrainGateManager, ChunkTerrainStreamer>("ChunkTerrainGateManager")
      .Field("TerrainGateAsset", &ChunkTerrainGateManager::TerrainGateAsset)
      .Static("GetGidByKey", &ChunkTerrainGateManager::GetGidByKey);
  types.Class<ChunkTerrainHillManager, ChunkTerrainStreamer>("ChunkTerrainHillManager")
      .Field("HillAsset", &ChunkTerrainHillManager::HillAsset);
  types.Class<ChunkTerrainRoadManager, ChunkTerrainStreamer>("ChunkTerrainRoadManager")
      .Field("RoadAsset", &ChunkTerrainRoadManager::RoadAsset);

  types.Class<ChunkObj, Component>("ChunkObj")
      .Field("index", &ChunkObj::index)
      .Field("pos", &ChunkObj::pos)
      .Property("MapPosition", &ChunkObj::MapPosition);
  types.Class<ChunkObjContainer, Component>("ChunkObjContainer")
      .Field("MaxPoolObj", &ChunkObjContainer::MaxPoolObj)
      .Property("VisibleObjs", &ChunkObjContainer::VisibleObjs)
      .Method("ClearChunkObjs", &ChunkObjContainer::ClearChunkObjs);
  // Neither loading limit can be set to nothing: maxLoadTime must be above 0, so 0.001 passes and
  // 0 does not, and maxLoadCnt must be at least 1.
  types.Class<ChunkObjManager, ChunkManager>("ChunkObjManager")
      .Field("maxLoadTime", &ChunkObjManager::maxLoadTime)
      .Within(Positive())
      .Field("maxLoadCnt", &ChunkObjManager::maxLoadCnt)
      .Within(Domain::AtLeast(1))
      .Field("chunkAsset", &ChunkObjManager::chunkAsset)
      .Field("invalidPos", &ChunkObjManager::invalidPos)
      .Field("offset", &ChunkObjManager::offset)
      .Field("templates", &ChunkObjManager::templates)
      .Field("root", &ChunkObjManager::root)
      .Field("Container", &ChunkObjManager::Container)
      .Method("GetObject", &ChunkObjManager::GetObject)
      .Method("AllocChunkObj", &ChunkObjManager::AllocChunkObj)
      .Method("FreeChunkObj", &ChunkObjManager::FreeChunkObj);
}

}  // namespace

// The included registrations are handed over as functions, not called here. They stand before the
// describing functions, whose classes use types from elsewhere. A new base class has to be
// described before its derived ones, which fixes the order of the four calls.
void RegisterWorldMapTypes(TypeRegistry& types) {
  types.Include(RegisterWorldCameraTypes);
  types.Include(app::RegisterDataTypes);
  types.Include(RegisterRenderTypes);
  types.Include(RegisterMapPositionTypes);
  DescribeGrid(types);
  DescribeAssets(types);
  DescribeChunkMeshes(types);
  DescribeStreamers(types);
}

}  // namespace dusk::world
