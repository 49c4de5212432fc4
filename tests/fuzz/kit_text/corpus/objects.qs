 {
	"type":"Fuzz.Crate",
	"name":"He said \"hi\" in C:\\",
	"inner":{
		"type":"Crate",
		"inner":
	},
	"other":{"type":"Quenor.Utilities.QRandom"}
}
